#pragma once
// The paths the designer derives from its own location, and the tool-bar style flag.

#include <string>
#include <utility>

class CGlobal {
public:
    // programFolder: the folder of the designer's executable.
    explicit CGlobal(std::string programFolder);

    const std::string& ProgramFolder() const { return m_programFolder; }
    // The folder of help topic pages beside the program.
    const std::string& HelpPath() const { return m_helpPath; }
    void SetHelpPath(std::string path) { m_helpPath = std::move(path); }
    // Flat tool bars: the setting "FlatToolBars" of the options (default 1).
    int FlatToolBars() const { return m_flatToolBars; }
    void SetFlatToolBars(int flat) { m_flatToolBars = flat ? 1 : 0; }

private:
    std::string m_programFolder;
    std::string m_helpPath;
    int m_flatToolBars = 1;
};
