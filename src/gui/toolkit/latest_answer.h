#pragma once

#include <QtGlobal>

namespace vantora {

// Lets only the answer to the latest request through, whatever order the answers
// arrive in. A screen keeps one per kind of request, takes a ticket when it asks,
// and hands the ticket to whenFinished():
//   whenFinished(FirebaseConnect().getAllParents(), this, m_reads.next(), onParents, onFailure);
// Several requests that belong together (a page's three reads) may share one ticket.
class LatestAnswer
{
public:
    class Ticket
    {
    public:
        // False once a newer ticket has been taken from the same LatestAnswer.
        bool isLatest() const { return m_owner && m_owner->m_latest == m_number; }

    private:
        friend class LatestAnswer;
        Ticket(const LatestAnswer *owner, quint64 number) : m_owner(owner), m_number(number) {}

        const LatestAnswer *m_owner;
        quint64 m_number;
    };

    LatestAnswer() = default;
    LatestAnswer(const LatestAnswer &) = delete;
    LatestAnswer &operator=(const LatestAnswer &) = delete;

    // A new request: answers to every earlier ticket are dropped from now on.
    Ticket next() { return Ticket(this, ++m_latest); }

private:
    quint64 m_latest = 0;
};

} // namespace vantora
