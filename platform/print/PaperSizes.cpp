/*
 * Translates between driver paper codes and Qt page sizes through one table, searched from the top
 * in both directions. Each code is listed once, so the order of entries matters only when going
 * from a size back to a code. The custom code is not in the table: one direction handles it before
 * the search, the other falls back on it and returns no measurements with it.
 */
#include "platform/print/PaperSizes.h"

#include <QSizeF>

namespace plat {
namespace {

struct Paper {
    int code;
    QPageSize::PageSizeId id;
};

// Codes whose paper Qt knows by name. Where two codes name the same paper, the first one
// is the code a page size maps back to.
constexpr Paper kPapers[] = {
    {DMPAPER_LETTER, QPageSize::Letter},
    {DMPAPER_LETTERSMALL, QPageSize::LetterSmall},
    {DMPAPER_TABLOID, QPageSize::Tabloid},
    {DMPAPER_LEDGER, QPageSize::Ledger},
    {DMPAPER_LEGAL, QPageSize::Legal},
    {DMPAPER_STATEMENT, QPageSize::Statement},
    {DMPAPER_EXECUTIVE, QPageSize::ExecutiveStandard},
    {DMPAPER_A3, QPageSize::A3},
    {DMPAPER_A4, QPageSize::A4},
    {DMPAPER_A4SMALL, QPageSize::A4Small},
    {DMPAPER_A5, QPageSize::A5},
    {DMPAPER_B4, QPageSize::JisB4},
    {DMPAPER_B5, QPageSize::JisB5},
    {DMPAPER_FOLIO, QPageSize::FanFoldGermanLegal},
    {DMPAPER_QUARTO, QPageSize::Quarto},
    {DMPAPER_10X14, QPageSize::Imperial10x14},
    {DMPAPER_11X17, QPageSize::Tabloid},
    {DMPAPER_NOTE, QPageSize::Note},
    {DMPAPER_ENV_9, QPageSize::Envelope9},
    {DMPAPER_ENV_10, QPageSize::Envelope10},
    {DMPAPER_ENV_11, QPageSize::Envelope11},
    {DMPAPER_ENV_12, QPageSize::Envelope12},
    {DMPAPER_ENV_14, QPageSize::Envelope14},
    {DMPAPER_CSHEET, QPageSize::AnsiC},
    {DMPAPER_DSHEET, QPageSize::AnsiD},
    {DMPAPER_ESHEET, QPageSize::AnsiE},
    {DMPAPER_ENV_DL, QPageSize::EnvelopeDL},
    {DMPAPER_ENV_C5, QPageSize::EnvelopeC5},
    {DMPAPER_ENV_C3, QPageSize::EnvelopeC3},
    {DMPAPER_ENV_C4, QPageSize::EnvelopeC4},
    {DMPAPER_ENV_C6, QPageSize::EnvelopeC6},
    {DMPAPER_ENV_C65, QPageSize::EnvelopeC65},
    {DMPAPER_ENV_B4, QPageSize::EnvelopeB4},
    {DMPAPER_ENV_B5, QPageSize::EnvelopeB5},
    {DMPAPER_ENV_B6, QPageSize::EnvelopeB6},
    {DMPAPER_ENV_ITALY, QPageSize::EnvelopeItalian},
    {DMPAPER_ENV_MONARCH, QPageSize::EnvelopeMonarch},
    {DMPAPER_ENV_PERSONAL, QPageSize::EnvelopePersonal},
    {DMPAPER_FANFOLD_US, QPageSize::FanFoldUS},
    {DMPAPER_FANFOLD_STD_GERMAN, QPageSize::FanFoldGerman},
    {DMPAPER_FANFOLD_LGL_GERMAN, QPageSize::FanFoldGermanLegal},
    {DMPAPER_ISO_B4, QPageSize::B4},
    {DMPAPER_JAPANESE_POSTCARD, QPageSize::Postcard},
    {DMPAPER_9X11, QPageSize::Imperial9x11},
    {DMPAPER_10X11, QPageSize::Imperial10x11},
    {DMPAPER_15X11, QPageSize::Imperial15x11},
    {DMPAPER_ENV_INVITE, QPageSize::EnvelopeInvite},
    {DMPAPER_LETTER_EXTRA, QPageSize::LetterExtra},
    {DMPAPER_LEGAL_EXTRA, QPageSize::LegalExtra},
    {DMPAPER_TABLOID_EXTRA, QPageSize::TabloidExtra},
    {DMPAPER_A4_EXTRA, QPageSize::A4Extra},
    {DMPAPER_A_PLUS, QPageSize::SuperA},
    {DMPAPER_B_PLUS, QPageSize::SuperB},
    {DMPAPER_LETTER_PLUS, QPageSize::LetterPlus},
    {DMPAPER_A4_PLUS, QPageSize::A4Plus},
    {DMPAPER_A5_EXTRA, QPageSize::A5Extra},
    {DMPAPER_B5_EXTRA, QPageSize::B5Extra},
    {DMPAPER_A2, QPageSize::A2},
    {DMPAPER_DBL_JAPANESE_POSTCARD, QPageSize::DoublePostcard},
    {DMPAPER_A6, QPageSize::A6},
    {DMPAPER_B6_JIS, QPageSize::JisB6},
};

} // namespace

QPageSize PageSizeFromPaperCode(int code, int widthTenthsMm, int lengthTenthsMm)
{
    // The two measurements count only for this code; for the others they are ignored.
    if (code == DMPAPER_USER) {
        if (widthTenthsMm <= 0 || lengthTenthsMm <= 0) return QPageSize();
        // 2100 by 2970 tenths become 210 by 297 mm. The exact match keeps a size that is merely
        // close to a standard paper at its own measurements.
        return QPageSize(QSizeF(widthTenthsMm / 10.0, lengthTenthsMm / 10.0), QPageSize::Millimeter, QString(),
                         QPageSize::ExactMatch);
    }
    for (const Paper& paper : kPapers) {
        if (paper.code == code) return QPageSize(paper.id);
    }
    // Gaps in the numbering, such as 48, end here.
    return QPageSize();
}

// The fuzzy match lets a custom size very close to a standard paper take that paper's code, so its
// exact measurements are not reflected in the result.
int PaperCodeFromPageSize(const QPageSize& size)
{
    // An invalid size shares the custom code, so the code alone does not tell the two apart.
    if (!size.isValid()) return DMPAPER_USER;
    // A size given in numbers matches its standard paper when it is one.
    const QPageSize::PageSizeId id =
        size.id() == QPageSize::Custom
            ? QPageSize::id(size.size(QPageSize::Millimeter), QPageSize::Millimeter, QPageSize::FuzzyMatch)
            : size.id();
    // The first match wins: code 17 gives Tabloid, which comes back as 3, and code 41 comes back
    // as 14.
    for (const Paper& paper : kPapers) {
        if (paper.id == id) return paper.code;
    }
    // Reached by custom sizes near no standard paper and by papers the table does not list, such
    // as A0.
    return DMPAPER_USER;
}

} // namespace plat
