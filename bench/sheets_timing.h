#pragma once

#include "measurement.h"

#include "core/backend/deployment_settings.h"

#include <QByteArray>
#include <QList>

namespace vantora::bench {

// Spreadsheets on the large school: the dry run of a 5,000-row file (read from its
// bytes, duplicates looked up against the 50,000 students and 30,000 families) on the
// benchmark's store, the import of those rows and its undo on a copy of it, and every
// student exported as XLSX and as CSV. Runs as the probe "sheets" (sheetsProbe), in a
// process of its own.
QList<Measurement> measureSheets(const DeploymentSettings &settings);

// The file: 5,000 rows, one family in three with two children, one in ten whose
// father's phone is a stored family's written with dashes.
QByteArray importFile();

} // namespace vantora::bench
