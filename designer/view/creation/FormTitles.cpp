/*
 * Collects the titles in use on a form into one upper-cased set and finds titles that are not in
 * it. The constructor walks pages, layers, objects and table cells once, so an instance knows what
 * the document held at that moment plus what Claim has added since. Numbered only reads the set,
 * while GiveOwnTitles goes through Claim, which enters each non-empty title it returns. One
 * instance must therefore serve a whole batch of copies if they are to differ from each other as
 * well as from the form.
 */
#include "designer/view/creation/FormTitles.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "designer/model/ObjectInterface.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ShapewellClasses.h"

#include <QString>

namespace {

// Upper-casing through QString, which reads the string as UTF-8, also matches letters outside
// ASCII, which a bytewise toupper would miss.
std::string Key(const std::string& title) { return QString::fromStdString(title).toUpper().toStdString(); }

std::string TitleOf(IObjComponent* core)
{
    const char* title = core ? core->GetTitle() : nullptr;
    return title ? title : "";
}

// The objects of a table's cells; none for any other object.
const VlxObjectList* CellObjectsOf(CVlxObjectBase* object)
{
    if (!object || !object->Core() || object->Core()->GetKind() != kKindTable) return nullptr;
    const auto table = QueryObjectInterface<ITableObject>(object, IID_ITableObject);
    return table ? table->GetCellObjectList() : nullptr;
}

// The title less the digits it ends in.
std::string StemOf(const std::string& title)
{
    // A title of digits alone has no other character to stop at and gives an empty stem, so a
    // second "12" is renamed to a bare number such as "2".
    const size_t end = title.find_last_not_of("0123456789");
    return end == std::string::npos ? std::string() : title.substr(0, end + 1);
}

} // namespace

FormTitles::FormTitles(IFileComponent* document)
{
    VlxPageList* pages = nullptr;
    if (!document || FAILED(document->GetPageList(&pages)) || !pages) return;
    for (CVlxPageBase* page : *pages) {
        VlxLayerList* layers = page ? page->GetLayerList() : nullptr;
        if (!layers) continue;
        for (CVlxLayerBase* layer : *layers) {
            for (CVlxObjectBase* object : *layer->GetObjectList()) {
                Add(TitleOf(object->Core()));
                if (const VlxObjectList* cells = CellObjectsOf(object))
                    for (CVlxObjectBase* cell : *cells)
                        if (cell) Add(TitleOf(cell->Core()));
            }
        }
    }
}

bool FormTitles::Has(const std::string& title) const { return m_taken.count(Key(title)) != 0; }

void FormTitles::Add(const std::string& title)
{
    if (!title.empty()) m_taken.insert(Key(title));
}

uint64_t FormTitles::FirstFree(const std::string& stem, uint64_t from) const
{
    while (Has(stem + std::to_string(from))) ++from;
    return from;
}

std::string FormTitles::Numbered(const std::string& stem, uint64_t from) const
{
    return stem + std::to_string(FirstFree(stem, from));
}

std::string FormTitles::Claim(const std::string& title)
{
    if (title.empty()) return title;
    if (!Has(title)) {
        Add(title);
        return title;
    }
    const std::string stem = StemOf(title);
    // A reference into the map, so the assignment below moves the stored bound on. With "City" and
    // "City2" taken, the first copy starts at 2, becomes "City3" and leaves 4, where the next copy
    // of that stem starts. The bound stays true because titles are never taken out of the set.
    uint64_t& takenBelow = m_takenBelow.try_emplace(Key(stem), 2).first->second;
    const uint64_t number = FirstFree(stem, takenBelow);
    takenBelow = number + 1;
    const std::string own = stem + std::to_string(number);
    Add(own);
    return own;
}

// The FormTitles must be built before the copy is on a layer: a copy already counted would find
// its own title taken and be renamed for nothing.
void FormTitles::GiveOwnTitles(CVlxObjectBase* object)
{
    const auto giveOwn = [this](IObjComponent* core) {
        if (!core) return;
        const std::string title = TitleOf(core);
        const std::string own = Claim(title);
        if (own != title) core->SetTitle(own.c_str());
    };
    if (!object) return;
    giveOwn(object->Core());
    if (const VlxObjectList* cells = CellObjectsOf(object))
        for (CVlxObjectBase* cell : *cells)
            if (cell) giveOwn(cell->Core());
}
