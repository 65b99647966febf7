#pragma once
// Reads the header of a form file of any generation, told apart by its first ten bytes.
// Lengths and counts are checked against the bytes left; anything impossible throws
// plat::ArchiveException (BadFormat or EndOfFile) before memory is allocated for it.

#include "document/FormFileHeader.h"

namespace plat {
class Archive;
}

class FormFileHeaderReader {
public:
    // Reads from the archive's position (the start of the file) up to the body.
    static FormFileHeader Read(plat::Archive& archive);

private:
    static void ReadGeneration1(plat::Archive& archive, FormFileHeader& header);
    static void ReadGeneration2(plat::Archive& archive, FormFileHeader& header);
    static void ReadGeneration3(plat::Archive& archive, FormFileHeader& header);
};
