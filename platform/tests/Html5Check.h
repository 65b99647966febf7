// The strict HTML check the export tests share: a script for Debian's python3-html5lib.
#pragma once

namespace vlxtest {

// Run as `python3 -c kHtml5Check page.html`: prints the code of each error the parser finds,
// one a line, then a line "text" and the text of the body with its entities decoded.
inline constexpr const char* kHtml5Check = R"(
import sys, html5lib
parser = html5lib.HTMLParser(tree=html5lib.getTreeBuilder("etree"), namespaceHTMLElements=False)
tree = parser.parse(open(sys.argv[1], "rb").read(), transport_encoding="utf-8")
for pos, code, data in parser.errors:
    print(code)
print("text")
print(" ".join(" ".join(tree.find("body").itertext()).split()))
)";

} // namespace vlxtest
