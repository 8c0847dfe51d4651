#pragma once

#include "engine/core/math.h"
#include "engine/net/ids.h"

#include <string>

namespace kovar {
class Guid;
}

namespace kovar::net {

/// Both ends are included. The value travels in as many bits as hold Max - Min.
struct IntRange {
    int Min;
    int Max;
};

/// The value travels rounded down to a step, counted from Min.
struct FloatRange {
    int Min;
    int Max;
    int StepsPerUnit;
};

enum class TextEncoding { Utf8, Ascii };

/// Whether +infinity means something in a float field. If not, it arrives as 0, as NaN always does.
enum class Infinity { Refused, Allowed };

/// Events and commands are plain data with one method that shows each field to a visitor, in wire order and with its
/// range. Writing, reading, checking and printing all derive from that list.
class FieldVisitor {
public:
    virtual void operator()(const char* name, bool& value) = 0;
    virtual void operator()(const char* name, int& value) = 0;
    virtual void operator()(const char* name, int& value, IntRange range) = 0;
    virtual void operator()(const char* name, float& value, Infinity infinity = Infinity::Refused) = 0;
    virtual void operator()(const char* name, float& value, FloatRange range) = 0;
    virtual void operator()(const char* name, Vec3& value) = 0;
    virtual void operator()(const char* name, Quat& value) = 0;
    virtual void operator()(const char* name, NetworkId& value) = 0;
    virtual void operator()(const char* name, Guid& value) = 0;
    virtual void operator()(const char* name, std::string& value, TextEncoding encoding = TextEncoding::Utf8) = 0;

protected:
    ~FieldVisitor() = default;
};

class FieldList {
public:
    virtual void Fields(FieldVisitor& /*field*/) {}

protected:
    ~FieldList() = default;
};

} // namespace kovar::net
