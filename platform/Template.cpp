/*
 * Takes an instance's base name from the path: "ui/Panel" gives "Panel".
 */
#include "platform/Template.h"

namespace zubo {

std::string Template::name() const {
    const auto slash = path_.rfind('/');
    return slash == std::string::npos ? path_ : path_.substr(slash + 1);
}

}  // namespace zubo
