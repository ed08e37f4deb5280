#pragma once

// Statements that the hand-written reads share.
namespace vantora::bench::hand_sql {

constexpr const char *DocumentSql = "SELECT data FROM documents WHERE collection = ?1 AND id = ?2";
// A whole collection in identifier order.
constexpr const char *CollectionSql = "SELECT data FROM documents WHERE collection = ?1 ORDER BY id";

// The groups of one term (?1), with their documents.
constexpr const char *GroupsOfSessionSql =
    "SELECT f.id, d.data FROM field_index f JOIN documents d ON d.collection = 'Group' AND d.id = f.id"
    " WHERE f.collection = 'Group' AND f.field = 'sessionId' AND f.element = 0 AND f.kind = 4 AND f.value = ?1"
    " ORDER BY f.id";

} // namespace vantora::bench::hand_sql
