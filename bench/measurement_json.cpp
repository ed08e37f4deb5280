/*
 * Turns a Measurement into a flat JSON object and back, so that a result can pass from one process
 * to another. The two functions mirror each other key by key: a new field has to be added to both
 * under the same key, or it silently comes back with its default. Optional fields are left out
 * when empty and read back as empty when absent.
 */
#include "measurement_json.h"

namespace vantora::bench {

namespace {

void putOptional(QJsonObject &object, const char *key, const std::optional<double> &value)
{
    if (value)
        object.insert(QLatin1String(key), *value);
}

std::optional<double> optionalOf(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isDouble() ? std::optional<double>(value.toDouble()) : std::nullopt;
}

} // namespace

QJsonObject toJson(const Measurement &m)
{
    // JSON numbers are doubles, so the row count goes through one; it stays exact up to 2^53.
    QJsonObject object{{QStringLiteral("operation"), m.operation},
                       {QStringLiteral("rows"), double(m.rows)},
                       {QStringLiteral("runs"), m.runs},
                       {QStringLiteral("serviceMs"), m.serviceMs},
                       {QStringLiteral("serviceCpuMs"), m.serviceCpuMs},
                       {QStringLiteral("fastestMs"), m.fastestMs},
                       {QStringLiteral("slowestMs"), m.slowestMs},
                       {QStringLiteral("fullCollection"), m.fullCollection},
                       {QStringLiteral("sameResult"), m.sameResult},
                       {QStringLiteral("timed"), m.timed}};
    putOptional(object, "handSqlMs", m.handSqlMs);
    putOptional(object, "handSqlCpuMs", m.handSqlCpuMs);
    putOptional(object, "targetMs", m.targetMs);
    putOptional(object, "memoryMb", m.memoryMb);
    putOptional(object, "memoryTargetMb", m.memoryTargetMb);
    return object;
}

Measurement measurementFromJson(const QJsonObject &object)
{
    Measurement m;
    m.operation = object.value(QStringLiteral("operation")).toString();
    m.rows = qsizetype(object.value(QStringLiteral("rows")).toDouble());
    m.runs = object.value(QStringLiteral("runs")).toInt();
    m.serviceMs = object.value(QStringLiteral("serviceMs")).toDouble();
    m.serviceCpuMs = object.value(QStringLiteral("serviceCpuMs")).toDouble();
    m.fastestMs = object.value(QStringLiteral("fastestMs")).toDouble();
    m.slowestMs = object.value(QStringLiteral("slowestMs")).toDouble();
    m.fullCollection = object.value(QStringLiteral("fullCollection")).toBool();
    // An absent key counts as true here, as in a new Measurement; a plain toBool() would give
    // false and meetsTarget() would fail.
    m.sameResult = object.value(QStringLiteral("sameResult")).toBool(true);
    m.timed = object.value(QStringLiteral("timed")).toBool(true);
    m.handSqlMs = optionalOf(object, "handSqlMs");
    m.handSqlCpuMs = optionalOf(object, "handSqlCpuMs");
    m.targetMs = optionalOf(object, "targetMs");
    m.memoryMb = optionalOf(object, "memoryMb");
    m.memoryTargetMb = optionalOf(object, "memoryTargetMb");
    return m;
}

} // namespace vantora::bench
