#pragma once

// Statements that the hand-written reads share.
namespace vantora::bench::hand_sql {

constexpr const char *DocumentSql = "SELECT data FROM documents WHERE collection = ?1 AND id = ?2";
// A whole collection in identifier order.
constexpr const char *CollectionSql = "SELECT id, data FROM documents WHERE collection = ?1 ORDER BY id";
constexpr int IdColumn = 0;
constexpr int DataColumn = 1;

} // namespace vantora::bench::hand_sql
