/*
 * Fixed texts of the component, kept as inline constants so that each including source shares one
 * definition. Those with "%s" are templates for a single argument, the form FormatMessage fills
 * in.
 */
#pragma once
// The formula component's string table: messages, captions and operator labels.

namespace formula::strings {

inline constexpr const char* kCaption = "Calcora";                                                   // 40000
// The line break and the trailing blank belong to the text: filled with "Total", the second line
// reads "It will be renamed to Total ", blank included.
inline constexpr const char* kRenamedFormula = "Redefined formula name.\nIt will be renamed to %s "; // 40001
inline constexpr const char* kFormula = "Formula";                                                   // 40029
inline constexpr const char* kDataField = "Data Field";                                              // 40030
// The braces are literal and stay around the name: "Net" gives "The formula {Net} contains
// circular references:".
inline constexpr const char* kCircularReference = "The formula {%s} contains circular references:";  // 57672
inline constexpr const char* kInvalidFunction = "Invalid function !";                                // 57673
inline constexpr const char* kInvalidOperator = "Invalid operator!";                                 // 57674
inline constexpr const char* kInvalidAssignment =
    "Invalid OPERATOR (=) ASSIGNMENT (left append must be  field or variable) !";                            // 57675
// CFormulaVariable::CheckTree reports this when there is no set in context or the set does not
// know the variable's name.
inline constexpr const char* kInvalidVariable = "Invalid variable.";                                         // 57677
inline constexpr const char* kInvalidFormula = "Invalid formula.";                                           // 57678
inline constexpr const char* kSyntaxErrorsSave = "There are syntax errors in this formula, save it anyway?"; // 57667
// Filled by plain replacement, a name such as "rate%d" comes through unchanged; as a printf format
// the template would need the name passed as an argument.
inline constexpr const char* kConfirmRemoveVariable = "Are you sure to delete this variable %s";             // 57671
inline constexpr const char* kCannotRemoveVariable = "Can't remove this variable !";                         // 57669

// Operator palette labels (41000-41015).
inline constexpr const char* kLabelAssignment = "ASSIGNMENT";
inline constexpr const char* kLabelLess = "LESS";
inline constexpr const char* kLabelNotEqual = "NOT EQUAL";
inline constexpr const char* kLabelEqual = "EQUAL";
inline constexpr const char* kLabelLessOrEqual = "LESS OR EQUAL";
inline constexpr const char* kLabelGreaterOrEqual = "GREATER OR EQUAL";
inline constexpr const char* kLabelGreater = "GREATER";
inline constexpr const char* kLabelAdd = "ADD";
inline constexpr const char* kLabelDivide = "DIVIDE";
inline constexpr const char* kLabelMod = "MOD";
inline constexpr const char* kLabelMultiply = "MULTIPLY";
inline constexpr const char* kLabelNegative = "NEGATIVE";
inline constexpr const char* kLabelPower = "POWER";
inline constexpr const char* kLabelSubtract = "SUBTRACT";
// The same text as kLabelAdd, so a label alone does not tell which of the two operators is meant.
inline constexpr const char* kLabelStringAdd = "ADD";
inline constexpr const char* kLabelSubscript = "SUBSCRIPT";

} // namespace formula::strings
