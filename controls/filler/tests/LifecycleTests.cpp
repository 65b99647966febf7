// Opening a form from a file, a stream and a memory block, preparing it, closing and saving.
#include "controls/filler/CVlxFillerCtrl.h"
#include "controls/filler/tests/FillerHost.h"
#include "database/api/IDBRecordSet.h"
#include "document/api/IFileComponent.h"
#include "platform/com/ErrorSource.h"
#include "platform/com/Object.h"
#include "platform/com/Stream.h"
#include "platform/core/GlobalMemory.h"
#include "platform/com/TaskMemory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <fstream>

using namespace plat;
using namespace fillertest;

namespace {

// A read-only stream over bytes, as a host hands one over.
class BytesStream : public com::ObjectBase, public IStream {
public:
    // Holds its own bytes, so the caller's vector need not outlive the stream.
    explicit BytesStream(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}
    VLX_IUNKNOWN_METHODS
    HRESULT Read(void* buffer, ULONG size, ULONG* read) override
    {
        // The subtraction cannot wrap, because Read and Seek both keep m_position within the size.
        const size_t count = std::min<size_t>(size, m_bytes.size() - m_position);
        std::memcpy(buffer, m_bytes.data() + m_position, count);
        m_position += count;
        if (read) *read = static_cast<ULONG>(count);
        // A short read is reported as S_FALSE, not as an error: with 10 bytes and the position at
        // 8, a request for 4 delivers 2.
        return count == size ? S_OK : S_FALSE;
    }
    HRESULT Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }
    HRESULT Seek(int64_t move, DWORD origin, uint64_t* position) override
    {
        const int64_t base = origin == STREAM_SEEK_SET ? 0 : origin == STREAM_SEEK_CUR ? m_position : m_bytes.size();
        // Clamped to the ends: in a stream of 10 bytes, 3 back from the end gives 7, and 5 past
        // the end gives 10. An origin other than start or current counts from the end.
        m_position = static_cast<size_t>(std::clamp<int64_t>(base + move, 0, static_cast<int64_t>(m_bytes.size())));
        if (position) *position = m_position;
        return S_OK;
    }
    HRESULT SetSize(uint64_t) override { return E_NOTIMPL; }
    HRESULT CopyTo(IStream*, uint64_t, uint64_t*, uint64_t*) override { return E_NOTIMPL; }
    HRESULT Commit(DWORD) override { return S_OK; }
    HRESULT Revert() override { return E_NOTIMPL; }
    HRESULT LockRegion(uint64_t, uint64_t, DWORD) override { return E_NOTIMPL; }
    HRESULT UnlockRegion(uint64_t, uint64_t, DWORD) override { return E_NOTIMPL; }
    HRESULT Stat(STATSTG* out, DWORD) override
    {
        // Only the size is filled in; the other fields are left as the caller passed them.
        out->cbSize = m_bytes.size();
        return S_OK;
    }
    HRESULT Clone(IStream**) override { return E_NOTIMPL; }

protected:
    void* FindInterface(REFIID iid) override
    {
        // The three ids share one pointer, so a caller asking for IUnknown through this stream
        // gets the same address each time.
        if (iid == IID_IUnknown || iid == IID_IStream || iid == IID_ISequentialStream)
            return static_cast<IStream*>(this);
        return nullptr;
    }

private:
    std::vector<uint8_t> m_bytes;
    size_t m_position = 0;
};

// Returns an empty string both when the control offers no error source and when it has no message.
std::string LastError(IUnknown* control)
{
    ComPtr<IErrorSource> source;
    if (FAILED(control->QueryInterface(IID_IErrorSource, source.PutVoid())) || !source) return {};
    char* message = nullptr;
    int64_t offset = -1;
    source->GetLastErrorInfo(&message, &offset);
    std::string text = message ? message : "";
    // The message belongs to the caller once returned, so it is freed here, after the copy into
    // text.
    TaskMemFree(message);
    return text;
}

// Works on its own copy and keeps the order of the rest. The tests use it to leave out ZoomChanged
// where zooming is not what they check.
std::vector<std::string> Without(std::vector<std::string> events, const std::string& name)
{
    events.erase(std::remove(events.begin(), events.end(), name), events.end());
    return events;
}

} // namespace

using Lifecycle = FillerHostTest;

// Goes through one full life: open, open over it, close. Each TakeEvents empties the record, so
// each check sees only the events of its own step.
TEST_F(Lifecycle, OpenPreparesTheFormAndASecondOpenClosesTheFirstBeforeAnythingElse)
{
    FormSpec spec;
    spec.recordSets = {{"Ann"}, {"Bob"}, {"Cid"}};
    ASSERT_TRUE(Open(spec));
    EXPECT_FALSE(CallBool(DISPID_FILLER_ISEMPTY));
    EXPECT_EQ(CallLong(DISPID_FILLER_GETRECORDSETCOUNT), 3);
    EXPECT_TRUE(CallBool(DISPID_FILLER_HASDBFIELD));
    EXPECT_EQ(Get(DISPID_FILLER_CURRENTRECORDSET).AsI4(), 0);
    // No DataChanged here: the file already has its record sets and rows, so opening adds nothing.
    EXPECT_EQ(Without(TakeEvents(), "ZoomChanged"), (std::vector<std::string>{"CurrentRecordSetChanged"}));
    EXPECT_EQ(NumberText(), "1");
    EXPECT_NE(ZoomText(), "");

    spec.recordSets = {{"Dee"}};
    ASSERT_TRUE(Open(spec));
    const auto events = Without(TakeEvents(), "ZoomChanged");
    ASSERT_FALSE(events.empty());
    // Only the first event is fixed; what follows FileClose belongs to opening the second form.
    EXPECT_EQ(events.front(), "FileClose");
    EXPECT_EQ(CallLong(DISPID_FILLER_GETRECORDSETCOUNT), 1);

    EXPECT_TRUE(CallBool(DISPID_FILLER_CLOSEFILE));
    // Not filtered, unlike the checks above: closing must fire this one event and no ZoomChanged.
    EXPECT_EQ(TakeEvents(), (std::vector<std::string>{"FileClose"}));
    EXPECT_TRUE(CallBool(DISPID_FILLER_ISEMPTY));
    // An empty text and not "(none)" shows that the combo is still there, only blank.
    EXPECT_EQ(ZoomText(), "");
}

TEST_F(Lifecycle, AFormWithoutRecordSetsGetsOneAndEveryRecordSetItsRows)
{
    FormSpec spec;
    spec.fieldsPerPage = 3; // one row each: the page needs one row
    // Has to be cleared explicitly, since a new FormSpec starts with one record set.
    spec.recordSets = {};
    ASSERT_TRUE(Open(spec));
    EXPECT_EQ(CallLong(DISPID_FILLER_GETRECORDSETCOUNT), 1);
    // The record set added on opening is a change to the form, so DataChanged follows the move to
    // it.
    EXPECT_EQ(Without(TakeEvents(), "ZoomChanged"),
              (std::vector<std::string>{"CurrentRecordSetChanged", "DataChanged"}));

    // Rows beyond what the pages need are kept, not dropped.
    spec.recordSets = {{"a", "b", "c"}, {}};
    ASSERT_TRUE(Open(spec));
    IFileComponent* doc = Control().Document();
    IDBRecordSet* rs = nullptr;
    doc->GetDBRecordSet(&rs);
    // Selected in the database directly, not through the control's property, because only the
    // stored rows are of interest.
    rs->SetCurrentRecordSet(0);
    EXPECT_EQ(rs->GetRowCount(), 3);
    rs->SetCurrentRecordSet(1);
    // The second record set was saved with no rows and gets the one its page needs.
    EXPECT_EQ(rs->GetRowCount(), 1);
}

TEST_F(Lifecycle, OpensFromAStreamAndFromAMemoryBlockTheCallerMayFree)
{
    FormSpec spec;
    spec.recordSets = {{"x"}, {"y"}};
    const std::vector<uint8_t> bytes = BuildForm(spec);

    const auto stream = ComPtr<BytesStream>::Attach(new BytesStream(bytes));
    ASSERT_TRUE(CallBool(DISPID_FILLER_OPENFILEEX, {Variant::Unknown(static_cast<IStream*>(stream.Get()))}));
    EXPECT_EQ(CallLong(DISPID_FILLER_GETRECORDSETCOUNT), 2);

    // GHND gives a movable block, so its address is valid only between GlobalLock and
    // GlobalUnlock.
    HGLOBAL block = GlobalAlloc(GHND, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    ASSERT_TRUE(CallBool(DISPID_FILLER_OPENFROMHANDLE, {Variant::IntPtr(reinterpret_cast<intptr_t>(block))}));
    // Freed before the count is read, so the check below shows that the control no longer needs
    // the block.
    GlobalFree(block);
    EXPECT_EQ(CallLong(DISPID_FILLER_GETRECORDSETCOUNT), 2);

    // A freed block and something that is no stream are refused, leaving the control empty.
    EXPECT_FALSE(CallBool(DISPID_FILLER_OPENFROMHANDLE, {Variant::IntPtr(reinterpret_cast<intptr_t>(block))}));
    // The control's own IUnknown serves as a valid object that is not a stream.
    EXPECT_FALSE(CallBool(DISPID_FILLER_OPENFILEEX, {Variant::Unknown(m_site->GetControlUnknown())}));
    EXPECT_EQ(LastError(m_site->GetControlUnknown()), "OpenFileEx needs a stream");
}

// Two kinds of failure, a file that is not there and one cut off halfway; both must leave the
// control empty and give a message.
TEST_F(Lifecycle, AMissingOrDamagedFileLeavesTheControlEmptyWithTheReason)
{
    EXPECT_FALSE(CallBool(DISPID_FILLER_OPENFILE, {Variant::Str(TempPath("missing.vlx"))}));
    EXPECT_TRUE(CallBool(DISPID_FILLER_ISEMPTY));
    // Looks only for the file name, so the rest of the wording may change.
    EXPECT_NE(LastError(m_site->GetControlUnknown()).find("missing.vlx"), std::string::npos);

    FormSpec spec;
    spec.recordSets = {{"a"}, {"b"}};
    std::vector<uint8_t> bytes = BuildForm(spec);
    bytes.resize(bytes.size() / 2);
    const std::string path = TempPath("cut.vlx");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the control opens it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    EXPECT_FALSE(CallBool(DISPID_FILLER_OPENFILE, {Variant::Str(path)}));
    EXPECT_TRUE(CallBool(DISPID_FILLER_ISEMPTY));
    // rfind with position 0 tests for a prefix; further detail may follow it.
    EXPECT_EQ(LastError(m_site->GetControlUnknown()).rfind("the form is damaged", 0), 0u);
    // Nothing was open before, so the failed attempts must not fire FileClose either.
    EXPECT_TRUE(Without(TakeEvents(), "ZoomChanged").empty());
}

TEST_F(Lifecycle, SaveWritesTheFormAndAFailedSaveKeepsTheOldFile)
{
    FormSpec spec;
    spec.recordSets = {{"kept"}};
    ASSERT_TRUE(Open(spec));
    // The added record set makes the saved file differ from the one opened: a count of 2 after
    // reopening can only come from the save.
    Call(DISPID_FILLER_APPENDRECORDSET);
    const std::string path = TempPath("saved.vlx");
    ASSERT_TRUE(CallBool(DISPID_FILLER_SAVEFILE, {Variant::Str(path)}));
    ASSERT_TRUE(CallBool(DISPID_FILLER_OPENFILE, {Variant::Str(path)}));
    EXPECT_EQ(CallLong(DISPID_FILLER_GETRECORDSETCOUNT), 2);

    // A folder in the way of the temporary file's rename: the save fails, the old file stays.
    const std::string folder = TempPath("folder.vlx");
    QDir().mkpath(QString::fromStdString(folder));
    EXPECT_FALSE(CallBool(DISPID_FILLER_SAVEFILE, {Variant::Str(folder)}));
    EXPECT_TRUE(QFileInfo(QString::fromStdString(folder)).isDir());
    // Here the target's parent folders do not exist, so the save fails as well.
    EXPECT_FALSE(CallBool(DISPID_FILLER_SAVEFILE, {Variant::Str(TempPath("no/such/dir/x.vlx"))}));
}

// Covers a stored repeat count that cannot be matched against rows: 4 is left alone and the two
// rows stay two, while 0 is raised to 1.
TEST_F(Lifecycle, ARepeatingFormWithoutRowsPerRepeatKeepsOneRepeatAndAddsNoRows)
{
    // The repeating page holds no field: no rows per repeated page.
    FormSpec spec;
    spec.repeatFlags = {false, true};
    spec.fieldsPerPage = 0;
    spec.recordSets = {{"a", "b"}};
    spec.repeatCounts = {4};
    ASSERT_TRUE(Open(spec));
    IDBRecordSet* rs = nullptr;
    Control().Document()->GetDBRecordSet(&rs);
    EXPECT_EQ(rs->GetRowCount(), 2);
    RecordSetHeader header;
    rs->GetRecordSetHeader(&header);
    EXPECT_EQ(header.repeatedPageCount, 4);
    spec.repeatCounts = {0};
    ASSERT_TRUE(Open(spec));
    // Fetched again, because the second Open replaced the form the earlier pointer came from.
    Control().Document()->GetDBRecordSet(&rs);
    rs->GetRecordSetHeader(&header);
    EXPECT_EQ(header.repeatedPageCount, 1);
}

TEST_F(Lifecycle, WhilePrintingTheFormCannotBeOpenedClosedOrSaved)
{
    ASSERT_TRUE(Open(FormSpec{}));
    const std::string path = TempPath("again.vlx");
    // Written as a good form, so a refusal to open it can only come from the print job.
    WriteForm(FormSpec{}, path);
    std::vector<bool> results;
    // The print dialog runs inside the print job.
    m_answers["print"] = [&](void*) {
        // A braced list is evaluated from left to right, so the calls run in the order open,
        // close, save.
        results = {CallBool(DISPID_FILLER_OPENFILE, {Variant::Str(path)}), CallBool(DISPID_FILLER_CLOSEFILE),
                   CallBool(DISPID_FILLER_SAVEFILE, {Variant::Str(TempPath("during.vlx"))})};
        return static_cast<int>(IDCANCEL);
    };
    Call(DISPID_FILLER_PRINT);
    // Also proves that the dialog ran: without it the vector would be empty and not three times
    // false.
    EXPECT_EQ(results, (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(CallBool(DISPID_FILLER_ISEMPTY));
    // Closing works again once the job has ended, even though the dialog was cancelled.
    EXPECT_TRUE(CallBool(DISPID_FILLER_CLOSEFILE));
}
