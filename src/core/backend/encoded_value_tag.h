#pragma once

#include "core/backend/value.h"

namespace vantora {

// Bumped if the layout ever changes; stored as the first byte of every encoded value.
inline constexpr char EncodedFormatVersion = 1;

// The tag that starts every encoded value. Stored on disk: never renumber.
enum EncodedTag : quint8 {
    TagNull = 0,
    TagFalse = 1,
    TagTrue = 2,
    TagInteger = 3,
    TagDouble = 4,
    TagText = 5,
    TagTimestamp = 6,
    TagReference = 7,
    TagList = 8,
    TagMap = 9,
};

// The kind of value a tag starts; Unsupported for a tag no value has.
constexpr ValueKind kindOfTag(quint8 tag)
{
    switch (tag) {
    case TagNull: return ValueKind::Null;
    case TagFalse:
    case TagTrue: return ValueKind::Boolean;
    case TagInteger: return ValueKind::Integer;
    case TagDouble: return ValueKind::Double;
    case TagText: return ValueKind::Text;
    case TagTimestamp: return ValueKind::Timestamp;
    case TagReference: return ValueKind::Reference;
    case TagList: return ValueKind::List;
    case TagMap: return ValueKind::Map;
    default: return ValueKind::Unsupported;
    }
}

} // namespace vantora
