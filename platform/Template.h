#pragma once

#include "platform/Vec3.h"

#include <functional>
#include <optional>
#include <string>

namespace zubo {

class GameObject;

// What the engine the game was designed on calls a prefab: code that builds an object's
// components and children, registered under a resource path and instantiated on demand.
class Template {
public:
    using Builder = std::function<void(GameObject& root)>;

    Template(std::string path, Builder builder) : path_(std::move(path)), builder_(std::move(builder)) {}

    const std::string& path() const { return path_; }
    // The name instances are based on: the last part of the path.
    std::string name() const;
    void Build(GameObject& root) const { builder_(root); }

    // A scale set on the template itself carries into every later instance.
    void SetLocalScale(Vec3 scale) { localScale_ = scale; }
    const std::optional<Vec3>& localScale() const { return localScale_; }

private:
    std::string path_;
    Builder builder_;
    std::optional<Vec3> localScale_;
};

}  // namespace zubo
