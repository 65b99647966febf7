#pragma once
// What the scrapbook tests share: a fresh scrapbook root, a collection made as the designer
// makes it, a host document whose rectangles and ellipses are added as scraps, answers for
// the name dialogs, and file helpers.

#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"
#include "platform/com/Server.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/FileSizeLimit.h"
#include "platform/tests/TestSupport.h"
#include "services/scrapbook/CMagpieCo.h"
#include "services/scrapbook/CNameDlg.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline Bytes ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The little-endian 32-bit word at offset at.
inline int32_t Le32(const Bytes& bytes, size_t at)
{
    int32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

inline void WriteBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline void PutLe32(Bytes& out, int32_t v)
{
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(uint32_t(v) >> (8 * i)));
}

// Every path under folder, relative to it.
inline std::vector<std::string> Tree(const std::string& folder)
{
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        paths.push_back(std::filesystem::relative(entry.path(), folder).string());
    std::sort(paths.begin(), paths.end());
    return paths;
}

using vlxtest::ScopedFileSizeLimit;

class ScrapbookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(root);
        collection = NewCollection();
        ASSERT_TRUE(collection);
    }

    void TearDown() override
    {
        host.clear();
        vlxtest::InstallDefaultAnswers();
        vlxtest::TakeShownMessages();
    }

    static plat::ComPtr<CMagpieCo> NewCollection()
    {
        void* out = nullptr;
        plat::com::CreateObject<CMagpieCo>(CLSID_MagpieCo, IID_IMagpieCo, &out);
        return plat::ComPtr<CMagpieCo>::Attach(static_cast<CMagpieCo*>(static_cast<IMagpieCo*>(out)));
    }

    // Name dialogs answered with name (OK; IDCANCEL when OK does not accept it).
    static void AnswerNameDialogs(const std::string& name)
    {
        plat::SetModalHook([name](const plat::ModalRequest& request) {
            if (request.kind != "CScrapNameDlg" && request.kind != "CScrapLibNameDlg") return int(plat::IDCANCEL);
            auto* dialog = static_cast<CNameDlg*>(request.dialog);
            return dialog->Confirm(name, nullptr) == CNameDlg::Outcome::Accept ? int(plat::IDOK) : int(plat::IDCANCEL);
        });
    }

    // A host object of kind placed at rect, as the designer's page holds it.
    CVlxObjectBase* HostObject(LONG kind, const plat::Rect& rect)
    {
        if (!hostDocument) {
            EXPECT_EQ(
                plat::com::CreateInstanceByProgId(ProgId_VlxFileComponent, IID_IFileComponent, hostDocument.PutVoid()),
                S_OK);
            hostDocument->CreateDatabase();
        }
        CVlxObjectBase* object = nullptr;
        EXPECT_EQ(hostDocument->CreateObject(&object, kind), S_OK);
        plat::ComPtr<IRectStyle> style;
        object->Core()->QueryInterface(IID_IRectStyle, style.PutVoid());
        style->SetRect(&rect);
        object->Core()->SetPosition(rect.left, rect.top, rect.right, rect.bottom);
        host.emplace_back(object);
        return object;
    }

    // Adds a scrap of a rectangle and an ellipse under name to the scrapbook; its index.
    LONG AddShapesScrap(CMagpieLib* lib, const std::string& name)
    {
        VlxObjectList objects{HostObject(kKindRect, {1000, 1000, 3000, 2000}),
                              HostObject(kKindEllipse, {1500, 1200, 2500, 1800})};
        AnswerNameDialogs(name);
        LONG index = -1;
        EXPECT_EQ(lib->AddScrap(&objects, &index), S_OK);
        return index;
    }

    // A scrapbook folder under the root, and the collection initialised on the root.
    void MakeLibs(std::initializer_list<const char*> names)
    {
        for (const char* name : names) std::filesystem::create_directories(root + name);
        ASSERT_TRUE(collection->Init(root));
    }

    std::vector<std::string> LibNames() const
    {
        std::vector<std::string> names;
        for (LONG i = 0; i < collection->GetLibCount(); ++i) names.push_back(collection->ScrapLib(i)->Name());
        return names;
    }

    static std::vector<std::string> ScrapNames(const CMagpieLib* lib)
    {
        std::vector<std::string> names;
        for (size_t i = 0; i < lib->ScrapCount(); ++i) names.push_back(lib->Scrap(i)->Name());
        return names;
    }

    const std::string base = vlxtest::MakeTempDir();
    const std::string root = base + "/root/";
    plat::ComPtr<CMagpieCo> collection;
    plat::ComPtr<IFileComponent> hostDocument;
    std::vector<std::unique_ptr<CVlxObjectBase>> host;
};
