#pragma once
// The node transfer block that carries a node and its subtree through the clipboard and
// drag and drop: the node's 8-byte header, then its record as the formula stream writes it.

#include <QByteArray>

#include <cstdint>
#include <memory>

namespace formula {

class CFormulaBase;

// The clipboard and drag format of formula nodes.
inline constexpr char kFormulaDataFormat[] = "Calcora_Data_Format_Version_1.0";

QByteArray PutNodeOnGlobal(CFormulaBase& node);
// The node of a block from any program, without a parent; null when the block is short,
// names no known node or breaks the stream's rules.
std::unique_ptr<CFormulaBase> GetNodeFromGlobal(const QByteArray& block);
// Reads only the header; false when the block is shorter than 8 bytes.
bool PeekNodeHeader(const QByteArray& block, uint32_t header[2]);

// Levels from the formula's root down to node, the root being level 1.
int NodeLevel(const CFormulaBase& node);
// Levels of node's subtree, a node without children being 1.
int SubtreeHeight(const CFormulaBase& node);
// True when node placed as a child of parent keeps the formula within the nesting limit.
bool FitsNestingLimit(const CFormulaBase& parent, const CFormulaBase& node);

} // namespace formula
