/*
 * Shared numeric codes that the tests pass as the subkind of an operation node. The upper 16 bits
 * of a code hold its group and the lower ones its place there, counted from 1: kMid, tenth among
 * the text functions, is 0x8000A.
 */
#pragma once
// The operation codes the formula tests build trees with: operators, functions and aggregates.

#include <cstdint>

namespace formula::testing {

// Places may leave gaps: the 0x4 group goes from 0x40003 straight to 0x40007.
enum : uint32_t {
    kAdd = 0x20001, kSub = 0x20002, kMul = 0x20003, kDiv = 0x20004, kMod = 0x20005, kNeg = 0x20006,
    kPow = 0x20007, kEqual = 0x30001, kDiff = 0x30002, kOver = 0x30003, kBelow = 0x30004,
    kEqualOver = 0x30005, kEqualBelow = 0x30006, kAnd = 0x40001, kOr = 0x40002, kNot = 0x40003,
    kCase = 0x40007, kStrAdd = 0x50001, kElement = 0x50002, kAbs = 0x60001, kLog = 0x60002, kExp = 0x60003,
    kInt = 0x60004, kLn = 0x60005, kRound = 0x60006, kSqrt = 0x60007, kPi = 0x60008, kSum = 0x70001,
    kAvg = 0x70002, kMax = 0x70003, kMin = 0x70004, kCount = 0x70005, kLength = 0x80001, kRtrim = 0x80002,
    kLtrim = 0x80003, kTrim = 0x80004, kUpper = 0x80005, kLower = 0x80006, kReverse = 0x80007,
    kLeft = 0x80008, kRight = 0x80009, kMid = 0x8000A, kReplace = 0x8000B, kGetdate = 0x90001,
    kGettime = 0x90002, kDay = 0x90003, kMonth = 0x90004, kYear = 0x90005, kHour = 0x90006, kMinute = 0x90007,
    kSecond = 0x90008, kDayofyear = 0x90009, kDayofweek = 0x9000A, kFV = 0xA0001, kPMT = 0xA0002,
    kPV = 0xA0003,
};

} // namespace formula::testing
