#pragma once

#include <string>

namespace zubo {

class FileSystem {
public:
    FileSystem(std::string dataFolder, std::string cacheFolder) : data_(std::move(dataFolder)), cache_(std::move(cacheFolder)) {}

private:
    std::string data_;
    std::string cache_;
};

}  // namespace zubo
