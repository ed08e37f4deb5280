/*
 * Fetches all documents in one runNow job, builds a single JSON object with a "documents" list of
 * path and data pairs, and sends it to a file or to standard output.
 */
#include "store_export.h"

#include "core/backend/value_json.h"
#include "output_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace vantora::admin {

void runExport(CommandContext &context)
{
    if (context.arguments.size() > 1)
        throw CommandError{QStringLiteral("Usage: vantora-admin export [FILE]"), 2};
    const QList<Document> documents = runNow(context.app, [](BackendApp &a) { return a.store().allDocuments(); });
    QJsonArray list;
    for (const Document &document : documents)
        list.append(QJsonObject{{QStringLiteral("path"), document.path},
                                {QStringLiteral("data"), documentToTypedJson(document.data)}});
    const QByteArray json = QJsonDocument(QJsonObject{{QStringLiteral("documents"), list}}).toJson();
    if (context.arguments.isEmpty()) {
        context.out << json;
        // No summary is printed on this route, since it would mix with the JSON and make the
        // output unparsable.
        return;
    }
    // This throws when the file cannot be written, so the success message below appears only after
    // a complete export.
    writeOutputFile(context.arguments.first(), json);
    context.out << "Exported " << documents.size() << " documents to " << context.arguments.first() << "\n";
}

} // namespace vantora::admin
