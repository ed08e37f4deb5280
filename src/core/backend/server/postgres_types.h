#pragma once

namespace vantora::postgres {

// Type identifiers of the PostgreSQL built-in types the backend sends and reads (their
// values are fixed in the server's catalogue).
enum TypeOid : unsigned int {
    BoolOid = 16,
    ByteaOid = 17,
    Int8Oid = 20,
    Int2Oid = 21,
    Int4Oid = 23,
    TextOid = 25,
    BoolArrayOid = 1000,
    ByteaArrayOid = 1001,
    Int2ArrayOid = 1005,
    TextArrayOid = 1009,
};

// SQLSTATE codes the backend reacts to.
inline constexpr char UniqueViolation[] = "23505";
inline constexpr char SerializationFailure[] = "40001";
inline constexpr char DeadlockDetected[] = "40P01";

} // namespace vantora::postgres
