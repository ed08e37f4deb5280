#pragma once

#include "core/backend/document_store.h"

namespace vantora::bench {

// Writes the whole SchoolPlan through the store's public interface, in large batches
// as an import would, and reports the time each collection took.
class SchoolBuilder
{
public:
    static constexpr int BatchSize = 10000;

    explicit SchoolBuilder(DocumentStore &store) : m_store(store) {}

    // Returns the seconds the whole build took.
    double build();

private:
    template<class MakeRecord>
    void writeCollection(int count, MakeRecord makeRecord);

    DocumentStore &m_store;
};

} // namespace vantora::bench
