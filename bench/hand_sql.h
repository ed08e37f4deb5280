#pragma once

// Statements that the hand-written reads share.
namespace vantora::bench::hand_sql {

constexpr const char *DocumentSql = "SELECT data FROM documents WHERE collection = ?1 AND id = ?2";
// A whole collection in identifier order.
constexpr const char *CollectionSql = "SELECT data FROM documents WHERE collection = ?1 ORDER BY id";

} // namespace vantora::bench::hand_sql
