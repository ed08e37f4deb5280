/*
 * Converts fee records to and from documents and builds their identifiers. Both readers end in
 * readFeeModel(), so the two sources follow the same rules, and the text fields pass through one
 * table in both directions.
 */
#include "core/model/fee_model.h"

#include "core/model/text_record.h"

namespace vantora {

namespace {

// Reading and writing both use this table, so a text field added here is handled both ways. The
// amount and the time are not texts and need their own lines in readFeeModel() and toJson().
const std::array kTextFields{
    TextField<FeeModel>{FeeModel::Key::id, &FeeModel::id},
    TextField<FeeModel>{FeeModel::Key::sessionId, &FeeModel::sessionId},
    TextField<FeeModel>{FeeModel::Key::level, &FeeModel::level},
    TextField<FeeModel>{FeeModel::Key::group, &FeeModel::group},
    TextField<FeeModel>{FeeModel::Key::setBy, &FeeModel::setBy},
};

FeeModel readFeeModel(const FieldReader &reader)
{
    FeeModel record = readTextFields(kTextFields, reader);
    record.amount = reader.integer(FeeModel::Key::amount);
    record.setAt = reader.timestamp(FeeModel::Key::setAt);
    return record;
}

} // namespace

// Blanks and slashes never reach an identifier: a level's name is kept to its letters.
QString FeeModel::levelFeeId(const QString &sessionId, const QString &level)
{
    // Digits are kept too. "Pre-Starters" becomes "PreStarters"; names that differ only in blanks
    // or punctuation share one identifier.
    QString letters;
    for (const QChar c : level) {
        if (c.isLetterOrNumber())
            letters.append(c);
    }
    return sessionId + QStringLiteral("-level-") + letters;
}

QString FeeModel::groupFeeId(const QString &sessionId, const QString &groupId)
{
    return sessionId + QStringLiteral("-group-") + groupId;
}

FeeModel FeeModel::fromJson(const DocumentData &data, const QString &documentId)
{
    return readFeeModel(FieldReader(data, collection(), documentId));
}

FeeModel FeeModel::fromStored(const StoredFields &fields, const QString &documentId)
{
    return readFeeModel(FieldReader(fields, collection(), documentId));
}

DocumentData FeeModel::toJson() const
{
    DocumentData out;
    writeTextFields(kTextFields, *this, out);
    out.insert(Key::amount, integerValue(amount));
    // Written in UTC, so the stored time doesn't depend on the zone setAt was given in. Without a
    // time the key is still written, with an empty value.
    out.insert(Key::setAt, setAt ? QVariant(setAt->toUTC()) : QVariant());
    return out;
}

} // namespace vantora
