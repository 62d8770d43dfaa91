#pragma once

#include <typeinfo>
#include <unordered_map>

namespace zubo {

// Sorts objects into a few kinds by their dynamic type, working out each type once. The drawer
// asks this of every component every frame, and a chain of failed dynamic_casts cost more than
// drawing the components that pass it. Types are told apart by the address of their type_info;
// a type that has two would only be worked out twice.
template <class Base, class Kind>
class TypeKinds {
public:
    using Classify = Kind (*)(const Base&);

    explicit TypeKinds(Classify classify) : classify_(classify) {}

    Kind Of(const Base& object) {
        const auto [it, fresh] = known_.try_emplace(&typeid(object));
        if (fresh) it->second = classify_(object);
        return it->second;
    }

private:
    Classify classify_;
    std::unordered_map<const std::type_info*, Kind> known_;
};

}  // namespace zubo
