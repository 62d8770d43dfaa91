#pragma once

#include <string>

namespace zubo {

// The linked shader program kept in a file (OES_get_program_binary), so a later start skips the
// GLSL compiler, whose first use alone costs more than a frame. The file is tied to the driver and
// to the shader sources: one made by another driver, for other sources, or damaged is not used,
// and the program is compiled and the file written again.
class GlProgramCache {
public:
    // An empty path keeps nothing.
    GlProgramCache(std::string path, std::string sources);

    // Links `program` (fresh from glCreateProgram) from the file; false when it cannot.
    bool Load(unsigned int program) const;
    // Writes the linked `program`; false when the driver has no binaries or the file can't be written.
    bool Save(unsigned int program) const;

private:
    std::string Key() const;

    std::string path_;
    std::string sources_;
};

}  // namespace zubo
