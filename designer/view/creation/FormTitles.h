#pragma once
// The titles the objects of a form have, the objects in table cells included, so that an
// object joining the form gets a title no other object has. A data field's title is its
// database column's name, and the Import dialog links columns to a source's by name
// regardless of case: two fields of one name would take each other's values. Titles are
// compared as that link compares them.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

class CVlxObjectBase;
struct IFileComponent;

class FormTitles {
public:
    // The titles of every object on every page of document.
    explicit FormTitles(IFileComponent* document);

    bool Has(const std::string& title) const;
    // stem followed by the first number from `from` upward that makes a title no object
    // has: a new object's default title, its kind's name and its identifier.
    std::string Numbered(const std::string& stem, uint64_t from) const;
    // Gives a copy joining the form, and each object of a table's cells, a title of its own,
    // renaming the database column with it, and counts it from now on. A title no object has
    // stays; a taken one keeps its stem (the title less its closing digits, "Edit Field3"
    // gives "Edit Field", "City" stays "City") and takes the first free number from 2.
    void GiveOwnTitles(CVlxObjectBase* object);

private:
    uint64_t FirstFree(const std::string& stem, uint64_t from) const;
    void Add(const std::string& title);
    // The title to give a copy titled so; an empty title stays empty.
    std::string Claim(const std::string& title);

    std::unordered_set<std::string> m_taken; // upper-cased
    // Per upper-cased stem, a number below which every numbered title is taken from 2 on, so
    // that pasting many copies of one stem does not search from 2 for each of them.
    std::unordered_map<std::string, uint64_t> m_takenBelow;
};
