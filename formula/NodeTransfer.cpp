/*
 * Carries a formula node to and from a block of bytes, and measures depth against the nesting
 * limit. Writing and reading go through an archive over a memory stream, with FormulaStream
 * handling the node format. PeekNodeHeader reads just the two leading codes, without building a
 * node.
 */
#include "formula/NodeTransfer.h"

#include "formula/FormulaBase.h"
#include "formula/FormulaStream.h"
#include "formula/api/IVlxFormulaCo.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"
#include "platform/archive/Exceptions.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcFormulaTransfer, "vellumix.calcwise.transfer")

namespace formula {

QByteArray PutNodeOnGlobal(CFormulaBase& node)
{
    plat::MemoryStream stream;
    {
        // The inner scope destroys the archive before the stream's bytes are read.
        plat::Archive ar(stream, plat::Archive::Mode::Store);
        FormulaStream::WriteTransferNode(ar, node);
    }
    const std::vector<uint8_t>& bytes = stream.Bytes();
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

std::unique_ptr<CFormulaBase> GetNodeFromGlobal(const QByteArray& block)
{
    // The two 32-bit header codes alone take 8 bytes.
    if (block.size() < 8) return nullptr;
    plat::MemoryStream stream(block.constData(), size_t(block.size()));
    try {
        plat::Archive ar(stream, plat::Archive::Mode::Load);
        return FormulaStream::ReadTransferNode(ar);
    } catch (const plat::ArchiveException& e) {
        qCWarning(lcFormulaTransfer) << "formula data refused at byte" << e.Offset() << ":" << e.what();
        return nullptr;
    }
}

bool PeekNodeHeader(const QByteArray& block, uint32_t header[2])
{
    // On failure header is left untouched.
    if (block.size() < 8) return false;
    const auto* p = reinterpret_cast<const uint8_t*>(block.constData());
    // Assembled low byte first, whatever the machine's byte order: 04 00 08 00 gives 0x80004.
    for (int i = 0; i < 2; ++i)
        header[i] = uint32_t(p[i * 4]) | uint32_t(p[i * 4 + 1]) << 8 | uint32_t(p[i * 4 + 2]) << 16 |
                    uint32_t(p[i * 4 + 3]) << 24;
    return true;
}

int NodeLevel(const CFormulaBase& node)
{
    // A node without a parent is at level 1.
    int level = 1;
    for (const CFormulaBase* p = node.Parent(); p; p = p->Parent()) ++level;
    return level;
}

int SubtreeHeight(const CFormulaBase& node)
{
    int deepest = 0;
    for (size_t i = 0; i < node.ChildCount(); ++i) deepest = std::max(deepest, SubtreeHeight(*node.Child(i)));
    return deepest + 1;
}

bool FitsNestingLimit(const CFormulaBase& parent, const CFormulaBase& node)
{
    // With the parent at level 3 and a node of height 2, the deepest level would be 5.
    return NodeLevel(parent) + SubtreeHeight(node) <= kMaxFormulaNesting;
}

} // namespace formula
