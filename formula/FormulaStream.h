#pragma once
// The formula stream inside the form document: formulas, variables, the reserved list
// and the attachments; and the node transfer block of the clipboard and drag and drop.

#include <memory>

namespace plat {
class Archive;
}

namespace formula {

class CFormulaBase;
class FormulaSet;

class FormulaStream {
public:
    // Writes when the archive stores, reads when it loads. Loading appends formulas and
    // variables and replaces the attachments, all at once: a stream that fails part-way
    // changes nothing and its archive exception reaches the caller.
    static void Serialize(FormulaSet& set, plat::Archive& ar);

    // The node transfer block: the node's header (no size in front), then its record.
    static void WriteTransferNode(plat::Archive& ar, CFormulaBase& node);
    static std::unique_ptr<CFormulaBase> ReadTransferNode(plat::Archive& ar);

private:
    static void Store(FormulaSet& set, plat::Archive& ar);
    static void Load(FormulaSet& set, plat::Archive& ar);
};

} // namespace formula
