/*
 * Word lists from which the demo school draws its people and places. The builder picks an index
 * below the list's size from a seeded generator, so adding or removing an entry can change many
 * later picks, and no list may become empty.
 */
#pragma once

#include <QStringList>

namespace vantora::demo {

// Used for mothers, for about half of the students and for the pre-registered children.
inline const QStringList kGirlNames{
    QStringLiteral("Lina"), QStringLiteral("Sara"), QStringLiteral("Maya"), QStringLiteral("Nour"),
    QStringLiteral("Ines"), QStringLiteral("Yasmine"), QStringLiteral("Amira"), QStringLiteral("Lea"),
    QStringLiteral("Rania"), QStringLiteral("Salma"), QStringLiteral("Hana"), QStringLiteral("Dina")};
// Used for the other students and as the first word of a father's full name.
inline const QStringList kBoyNames{
    QStringLiteral("Adam"), QStringLiteral("Yanis"), QStringLiteral("Sami"), QStringLiteral("Karim"),
    QStringLiteral("Rayan"), QStringLiteral("Amine"), QStringLiteral("Nael"), QStringLiteral("Ilyes"),
    QStringLiteral("Omar"), QStringLiteral("Walid"), QStringLiteral("Malik"), QStringLiteral("Zaki")};
// Each entry must stay a single word: the builder recovers a child's family name as the last word
// of "Adam Benali", and puts the lower-case name into e-mail addresses.
inline const QStringList kFamilyNames{
    QStringLiteral("Benali"), QStringLiteral("Haddad"), QStringLiteral("Mansouri"), QStringLiteral("Cherif"),
    QStringLiteral("Bouzid"), QStringLiteral("Larbi"), QStringLiteral("Saidi"), QStringLiteral("Amrani"),
    QStringLiteral("Kaci"), QStringLiteral("Toumi"), QStringLiteral("Ferhat"), QStringLiteral("Meziane"),
    QStringLiteral("Rahmani"), QStringLiteral("Zerrouki"), QStringLiteral("Belkacem"), QStringLiteral("Djebbar")};
inline const QStringList kProfessions{
    QStringLiteral("Engineer"), QStringLiteral("Doctor"), QStringLiteral("Teacher"), QStringLiteral("Pharmacist"),
    QStringLiteral("Architect"), QStringLiteral("Accountant"), QStringLiteral("Nurse"), QStringLiteral("Lawyer")};
inline const QStringList kSchools{
    QStringLiteral("Ibn Khaldoun Primary"), QStringLiteral("Les Oliviers School"),
    QStringLiteral("El Amel Middle School"), QStringLiteral("Pasteur High School")};
inline const QStringList kStreets{
    QStringLiteral("12 Rue des Jardins"), QStringLiteral("4 Avenue de l'Independance"),
    QStringLiteral("27 Boulevard du Front de Mer"), QStringLiteral("8 Cite des Pins"),
    QStringLiteral("45 Rue Didouche Mourad"), QStringLiteral("3 Impasse des Roses")};
// Drawn independently of the marks beside them, so the wording should suit any result.
inline const QStringList kObservations{
    QStringLiteral("Participates well in class; keep reading at home."),
    QStringLiteral("Good progress in speaking, spelling needs work."),
    QStringLiteral("Very attentive, excellent listening skills."),
    QStringLiteral("Should revise the past tenses before the next test."),
    QStringLiteral("Confident and helpful with classmates.")};

} // namespace vantora::demo
