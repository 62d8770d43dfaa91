#pragma once

namespace zubo {

class Preferences {
public:
    virtual ~Preferences() = default;
    virtual void Flush() = 0;
};

class MemoryPreferences final : public Preferences {
public:
    void Flush() override {}
};

}  // namespace zubo
