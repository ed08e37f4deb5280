#pragma once

#include "school_plan.h"

#include "core/backend/deployment_settings.h"

#include <QStringList>

namespace vantora::bench {

// What a probe process is given: the store's folder, its deployment, the documents to
// show, and the probe's own argument.
struct ProbeContext
{
    QString folder;
    DeploymentSettings settings;
    SchoolFixture fixture;
    QString argument;
};

// The probe process's work: "vantora-bench --probe NAME FOLDER [ARGUMENT]" (see
// ChildProbe). Returns the process's exit code.
int runProbe(const QStringList &arguments);

// The probes, each in a file of its own; they report through ChildProbe.
void screenProbe(const ProbeContext &context);        // ARGUMENT: the index in screenTimings()
void startUpProbe(const ProbeContext &context);       // ARGUMENT: "signed-in" or "signed-out"
void programMemoryProbe(const ProbeContext &context); // signed in, the picker open
void deliveryMemoryProbe(const ProbeContext &context);
void pickerChangeProbe(const ProbeContext &context);
void rosterChangeProbe(const ProbeContext &context);
void paymentsChangeProbe(const ProbeContext &context);
void overviewChangeProbe(const ProbeContext &context);
void writeStudentProbe(const ProbeContext &context);  // ARGUMENT: "ID=FIELD=VALUE"
void writePaymentProbe(const ProbeContext &context);  // ARGUMENT: "ID" or "ID@SOURCE" to add, "-ID" to remove
void nextTermProbe(const ProbeContext &context);      // the writes on a copy of the store
void frontDeskProbe(const ProbeContext &context);     // on a copy of the store, with fees
void sheetsProbe(const ProbeContext &context);        // import and export; the writes on a copy

} // namespace vantora::bench
