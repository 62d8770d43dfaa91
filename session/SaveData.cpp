/*
 * Stores a keyed list of typed values as an XML document and reads it back, using pugixml for the
 * tree. ToText builds the document from items_ and Save puts that text in a file. Load checks the
 * file and passes its text to Parse, which LoadFromText also uses. Parse bounds the text, checks
 * the tree and then turns each DataContainer into a key and a value. The read helpers return none
 * and leave a reason in `why`; their callers put the place in front, and Refuse logs the finished
 * sentence. One bad item rejects the whole text, so a caller gets a complete store or none.
 */
#include "session/SaveData.h"

#include "platform/DebugLog.h"
#include "platform/FloatText.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <system_error>

namespace zubo {

namespace {

// Used in both directions: ToText binds its prefixes to these two strings, and the reader compares
// resolved prefixes with them character by character. A changed letter here would make existing
// files unreadable.
constexpr const char* kXsdNamespace = "http://www.w3.org/2001/XMLSchema";
constexpr const char* kXsiNamespace = "http://www.w3.org/2001/XMLSchema-instance";

// The names the older runtime listed for the record kinds; a reader goes by each value's type attribute instead.
constexpr const char* kShapeTypeName =
    "ShapeInfo, Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr const char* kColumnsTypeName =
    "System.Collections.Generic.List`1[[System.Collections.Generic.List`1[[CellMoldInfo, Assembly-CSharp, "
    "Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]], mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089]], mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// A saved game is a few kilobytes; anything far larger is not one and is not worth the memory.
constexpr std::uintmax_t kMaxFileBytes = 4u << 20;
// A saved game has a few hundred elements eight deep; the parser would spend tens of bytes on each element of
// a file made of nothing else.
constexpr std::size_t kMaxElements = 20000;
// Tested by DepthOf once the tree exists, unlike the element limit, which is tested on the raw
// text.
constexpr std::size_t kMaxDepth = 32;

// Every element, comment or declaration starts with '<', so their count bounds the nodes before parsing.
std::size_t MarkupCount(std::string_view text) {
    // A closing tag starts with the same character, so an element with separate opening and
    // closing tags counts twice. A text made of such elements is therefore refused past 10000 of
    // them, not 20000.
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '<'));
}

// The deepest element, walked without recursion.
std::size_t DepthOf(const pugi::xml_document& doc) {
    // `depth` is the number of steps below the top level, hence the + 1 when it is compared. Text
    // nodes are levels too: a root holding one element with text in it gives 3.
    std::size_t depth = 0;
    std::size_t deepest = 0;
    pugi::xml_node node = doc.first_child();
    while (node) {
        deepest = std::max(deepest, depth + 1);
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        // The subtree is finished, so climb to the nearest ancestor that has a sibling after it.
        // `depth` drops by one for each step up; the return at the top level comes before the
        // decrement, because the count is unsigned and would wrap below 0.
        while (node && !node.next_sibling()) {
            node = node.parent();
            if (depth == 0 || node == doc) return deepest;
            --depth;
        }
        if (node) node = node.next_sibling();
    }
    return deepest;
}

// Joins several lambdas into one callable, so that std::visit picks the one matching the value
// held. A SaveValue kind that none of the lambdas accepts stops the build instead of being skipped
// while saving.
template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
// Lets the braced form work out the lambda types, which have no names to write down.
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// ---- writing ----

// Shortest text that reads back to the same float, with the point and exponent style of the older writer.
std::string WriteFloat(float f) {
    // The XML Schema words for these values, in its exact letter case, whatever the number
    // formatter would print for them.
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f < 0 ? "-INF" : "INF";
    char buf[32];
    const auto [end, ec] = FloatText::Write(buf, buf + sizeof buf, f);
    // When formatting fails the range is empty, so the result is an empty string and not leftover
    // bytes of `buf`.
    std::string s(buf, ec == std::errc() ? end : buf);
    // Turns 1e+20 into 1E+20; text without an exponent passes unchanged.
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

// False for empty text: AppendText adds no text node for it at all, so it needs no CDATA section.
bool XmlSpaceOnly(std::string_view s) { return !s.empty() && s.find_first_not_of(" \t\r\n") == std::string_view::npos; }

// A reader drops text that is only spaces unless it is a CDATA section, which keeps it (all but a carriage
// return, which every reader turns into a line feed; the writer spells those out, see ToText).
pugi::xml_node AppendText(pugi::xml_node parent, const char* name, const std::string& text) {
    pugi::xml_node n = parent.append_child(name);
    // Character references are not expanded inside a CDATA section, so text with a carriage return
    // has to stay ordinary text for the replacement in ToText to work. That reference also stops
    // the parser from treating the text as blank and dropping it.
    const bool cdata = XmlSpaceOnly(text) && text.find('\r') == std::string::npos;
    // Empty text leaves the element without children, which reads back as an empty string.
    if (!text.empty()) n.append_child(cdata ? pugi::node_cdata : pugi::node_pcdata).set_value(text.c_str());
    return n;
}

void AppendVec(pugi::xml_node parent, Vec2 v) {
    pugi::xml_node p = parent.append_child("position");
    AppendText(p, "x", WriteFloat(v.x));
    AppendText(p, "y", WriteFloat(v.y));
}

const char* BoolText(bool b) { return b ? "true" : "false"; }

// ReadShape finds these fields by name, so a name changed here must change there too. The cells
// keep the order of the list.
void WriteShape(pugi::xml_node value, const ShapeInfo& shape) {
    pugi::xml_node cells = value.append_child("_cells");
    for (const CellInfo& c : shape._cells) {
        pugi::xml_node cell = cells.append_child("CellInfo");
        AppendVec(cell, c.position);
        AppendText(cell, "value", std::to_string(c.value));
    }
    AppendText(value, "filledOnBoard", BoolText(shape.filledOnBoard));
    AppendText(value, "index", std::to_string(shape.index));
    AppendText(value, "rotationAngle", std::to_string(shape.rotationAngle));
}

// An empty column still gets its element. ReadColumns makes one column for each element, so
// leaving it out would shift the columns after it.
void WriteColumns(pugi::xml_node value, const CellMoldColumns& columns) {
    for (const auto& column : columns) {
        pugi::xml_node col = value.append_child("ArrayOfCellMoldInfo");
        for (const CellMoldInfo& s : column) {
            pugi::xml_node slot = col.append_child("CellMoldInfo");
            AppendText(slot, "IsFilledByCell", BoolText(s.IsFilledByCell));
            AppendVec(slot, s.position);
            AppendText(slot, "value", std::to_string(s.value));
        }
    }
}

// The type attribute written here is what ReadValue chooses a reader by, so a new kind needs a
// lambda here and a branch there. An int is text directly inside the value element, while the two
// record kinds have child elements.
void WriteValue(pugi::xml_node value, const SaveValue& v) {
    std::visit(Overloaded{
                   [&](int i) {
                       value.append_attribute("xsi:type") = "xsd:int";
                       value.append_child(pugi::node_pcdata).set_value(std::to_string(i).c_str());
                   },
                   [&](const ShapeInfo& s) {
                       value.append_attribute("xsi:type") = "ShapeInfo";
                       WriteShape(value, s);
                   },
                   [&](const CellMoldColumns& c) {
                       value.append_attribute("xsi:type") = "ArrayOfArrayOfCellMoldInfo";
                       WriteColumns(value, c);
                   },
               },
               v);
}

// The type list names each record kind once; ints are primitive and not listed.
const char* ListedTypeName(const SaveValue& v) {
    // A null result tells ToText that the value has no entry in the type list.
    if (std::holds_alternative<ShapeInfo>(v)) return kShapeTypeName;
    if (std::holds_alternative<CellMoldColumns>(v)) return kColumnsTypeName;
    return nullptr;
}

// ---- reading ----

std::string_view TrimXmlSpace(std::string_view s) {
    constexpr std::string_view space = " \t\r\n";
    const auto first = s.find_first_not_of(space);
    // Blank or empty input ends here; further on, substr would be given npos as its start and
    // throw.
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

// Numbers are invariant text; the schema allows a leading '+', which the readers below do not.
std::string_view NumberText(std::string_view s) {
    s = TrimXmlSpace(s);
    // "+5" becomes "5". "+-5" keeps its plus so that the number readers refuse it, where dropping
    // the sign would turn it into -5. A lone "+" is kept as well and refused.
    if (s.size() > 1 && s[0] == '+' && s[1] != '-') s.remove_prefix(1);
    return s;
}

std::optional<double> ParseDouble(std::string_view s) {
    s = NumberText(s);
    double d = 0;
    const auto [end, ec] = FloatText::Read(s.data(), s.data() + s.size(), d);
    // The whole text has to be used up, so "5x" is refused although it starts with a number.
    // Infinite and NaN results are refused too, which lets the callers compare ranges without a
    // special case.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<float> ParseFloat(std::string_view s) {
    const auto d = ParseDouble(s);
    // The range is tested before the cast because converting a double outside the range of float
    // is undefined behaviour.
    if (!d || std::fabs(*d) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(*d);
}

// Whole numbers are taken written either way ("5" or "5.0").
std::optional<int> ParseInt(std::string_view s) {
    const std::string_view t = NumberText(s);
    int i = 0;
    // The exact integer reading comes first and must reach the end of the text. For "5.0" it stops
    // at the dot, so the text goes on to ParseDouble, which gives 5.0, a whole number, and the
    // result is 5.
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), i);
    if (!t.empty() && ec == std::errc() && end == t.data() + t.size()) return i;
    const auto d = ParseDouble(s);
    // Refuses 5.5 because it is not whole, and 2147483648 because it is above the largest int. A
    // double holds both int limits exactly, so the comparison has no rounding error, and it must
    // come before the cast.
    if (!d || *d != std::floor(*d) || *d < std::numeric_limits<int>::min() || *d > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*d);
}

// These are the four spellings the schema allows, and letter case counts: "True" is refused.
std::optional<bool> ParseBool(std::string_view s) {
    s = TrimXmlSpace(s);
    if (s == "true" || s == "1") return true;
    if (s == "false" || s == "0") return false;
    return std::nullopt;
}

// Finds a child element and runs `parse` on its text. A missing child and a child with bad text
// give different messages; an empty element counts as bad text, since the parser then gets an
// empty string. `why` is written on failure and left alone on success.
template <class T>
std::optional<T> ReadField(pugi::xml_node n, const char* name, std::optional<T> (*parse)(std::string_view),
                           const char* kind, std::string& why) {
    const pugi::xml_node c = n.child(name);
    if (!c) {
        why = std::string("no <") + name + ">";
        return std::nullopt;
    }
    const std::string_view text = c.text().get();
    auto v = parse(text);
    if (!v) why = std::string("<") + name + "> is not " + kind + ": \"" + std::string(text) + "\"";
    return v;
}

std::optional<int> ReadInt(pugi::xml_node n, const char* name, std::string& why) {
    return ReadField<int>(n, name, ParseInt, "an int", why);
}
std::optional<bool> ReadBool(pugi::xml_node n, const char* name, std::string& why) {
    return ReadField<bool>(n, name, ParseBool, "a bool", why);
}

// Stops at the first bad coordinate, so `why` describes that one and a second failure cannot
// overwrite it.
std::optional<Vec2> ReadPosition(pugi::xml_node n, std::string& why) {
    const pugi::xml_node p = n.child("position");
    if (!p) {
        why = "no <position>";
        return std::nullopt;
    }
    const auto x = ReadField<float>(p, "x", ParseFloat, "a number", why);
    if (!x) return std::nullopt;
    const auto y = ReadField<float>(p, "y", ParseFloat, "a number", why);
    if (!y) return std::nullopt;
    return Vec2{*x, *y};
}

// All the fields are required, and the first one that fails ends the reading with its reason in
// `why`. Child elements with other names are ignored.
std::optional<ShapeInfo> ReadShape(pugi::xml_node value, std::string& why) {
    const pugi::xml_node cells = value.child("_cells");
    if (!cells) {
        why = "no <_cells>";
        return std::nullopt;
    }
    ShapeInfo shape;
    for (const pugi::xml_node cell : cells.children("CellInfo")) {
        const auto position = ReadPosition(cell, why);
        // ReadInt is skipped when the position has failed, because it could replace the reason
        // already in `why`.
        const auto v = position ? ReadInt(cell, "value", why) : std::nullopt;
        if (!v) {
            // The number of cells read so far is the zero-based index of the bad one: if the third
            // cell fails, two are in the list and the message starts with "cell 2: ".
            why.insert(0, "cell " + std::to_string(shape._cells.size()) + ": ");
            return std::nullopt;
        }
        shape._cells.emplace_back(*position, *v);
    }
    const auto filled = ReadBool(value, "filledOnBoard", why);
    if (!filled) return std::nullopt;
    const auto index = ReadInt(value, "index", why);
    if (!index) return std::nullopt;
    const auto angle = ReadInt(value, "rotationAngle", why);
    if (!angle) return std::nullopt;
    shape.filledOnBoard = *filled;
    shape.index = *index;
    shape.rotationAngle = *angle;
    return shape;
}

std::optional<CellMoldInfo> ReadSlot(pugi::xml_node slot, std::string& why) {
    const auto filled = ReadBool(slot, "IsFilledByCell", why);
    if (!filled) return std::nullopt;
    const auto position = ReadPosition(slot, why);
    if (!position) return std::nullopt;
    const auto v = ReadInt(slot, "value", why);
    if (!v) return std::nullopt;
    return CellMoldInfo(*filled, *position, *v);
}

std::optional<CellMoldColumns> ReadColumns(pugi::xml_node value, std::string& why) {
    CellMoldColumns columns;
    for (const pugi::xml_node col : value.children("ArrayOfCellMoldInfo")) {
        // The column is added before its rows are read, so the message below numbers it size() -
        // 1. The reference is valid until the next emplace_back and is taken anew for each column.
        std::vector<CellMoldInfo>& rows = columns.emplace_back();
        for (const pugi::xml_node slot : col.children("CellMoldInfo")) {
            const auto s = ReadSlot(slot, why);
            if (!s) {
                why.insert(
                    0, "column " + std::to_string(columns.size() - 1) + ", row " + std::to_string(rows.size()) + ": ");
                return std::nullopt;
            }
            rows.push_back(*s);
        }
    }
    // Columns of unequal length, and none at all, are accepted here;
    // SavedGameValidator::ValidBoard is the check for a proper rectangle.
    return columns;
}

// The namespace a prefix is bound to where `node` stands; none when unbound.
std::optional<std::string_view> NamespaceOf(pugi::xml_node node, std::string_view prefix) {
    // Looks for the declaration on the node itself and then on each ancestor, so the nearest one
    // wins, as XML scoping requires. The returned view points into the document and must not
    // outlive it.
    const std::string attr = prefix.empty() ? std::string("xmlns") : "xmlns:" + std::string(prefix);
    for (; node; node = node.parent())
        if (const pugi::xml_attribute a = node.attribute(attr.c_str())) return std::string_view(a.value());
    // Without a default namespace an unprefixed name is in the empty namespace, which is a valid
    // answer. An unbound prefix gives none instead, and ReadValue relies on the difference.
    if (prefix.empty()) return std::string_view();
    return std::nullopt;
}

// Both parts are views, into the document or into the name passed to Resolve, so this must not be
// kept longer than they are.
struct QualifiedName {
    std::optional<std::string_view> ns;  // none: the prefix is not bound
    std::string_view local;
};

// Splits at the first colon: "xsd:int" gives the namespace bound to xsd and the local name "int".
// A name without a colon takes the default namespace, as type names in attribute values do.
QualifiedName Resolve(pugi::xml_node node, std::string_view qname) {
    const auto colon = qname.find(':');
    if (colon == std::string_view::npos) return {NamespaceOf(node, {}), qname};
    return {NamespaceOf(node, qname.substr(0, colon)), qname.substr(colon + 1)};
}

// The value's type attribute: the attribute "type" in the schema instance namespace, whatever its prefix.
std::optional<std::string_view> TypeAttribute(pugi::xml_node value) {
    for (const pugi::xml_attribute a : value.attributes()) {
        const QualifiedName n = Resolve(value, a.name());
        // In XML an attribute without a prefix belongs to no namespace, but Resolve would give it
        // the default one. The colon test keeps a plain "type" attribute from matching.
        const bool prefixed = std::string_view(a.name()).find(':') != std::string_view::npos;
        if (prefixed && n.local == "type" && n.ns == std::string_view(kXsiNamespace)) return TrimXmlSpace(a.value());
    }
    return std::nullopt;
}

std::optional<SaveValue> ReadValue(pugi::xml_node value, std::string& why) {
    const auto type = TypeAttribute(value);
    if (!type) {
        why = "the value has no xsi:type";
        return std::nullopt;
    }
    // The prefix inside the attribute's value is resolved as well, so a file that binds another
    // prefix to the schema namespace still has its ints recognised.
    const QualifiedName kind = Resolve(value, *type);
    if (kind.ns == std::string_view(kXsdNamespace) && kind.local == "int") {
        auto i = ParseInt(value.text().get());
        if (!i) why = "not an int: \"" + std::string(value.text().get()) + "\"";
        // An empty result converts to an empty SaveValue result, so a failed int is passed on as a
        // failure.
        return i;
    }
    // Equal only when a namespace was found and is empty. A type name with an unbound prefix has
    // none, so it drops through to the unknown type message.
    if (kind.ns == std::string_view() && kind.local == "ShapeInfo") return ReadShape(value, why);
    if (kind.ns == std::string_view() && kind.local == "ArrayOfArrayOfCellMoldInfo") return ReadColumns(value, why);
    why = "unknown value type \"" + std::string(*type) + "\"";
    return std::nullopt;
}

// What follows the last dot of the file name, dot included; empty when there is none.
std::string_view ExtensionOf(std::string_view path) {
    // Both kinds of slash end a folder name, so a dot in a folder is not taken for an extension:
    // "a.b/save" gives nothing and "saves/run.uml" gives ".uml". A file named just ".uml" also
    // gives ".uml".
    const auto slash = path.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

// Returns nullopt itself so that a caller can log and leave in one statement.
std::nullopt_t Refuse(DebugLog& log, const std::string& source, const std::string& problem) {
    log.Log("SaveData: cannot load " + source + ": " + problem);
    return std::nullopt;
}

}  // namespace

// Searching before adding keeps the keys in items_ unique, which is why Find can stop at its first
// match.
void SaveData::Set(std::string key, SaveValue value) {
    for (auto& [k, v] : items_)
        if (k == key) {
            v = std::move(value);
            return;
        }
    items_.emplace_back(std::move(key), std::move(value));
}

// The pointer leads into items_. Adding an item can move the storage, so the pointer must not be
// kept across a call to Set.
const SaveValue* SaveData::Find(std::string_view key) const {
    for (const auto& [k, v] : items_)
        if (k == key) return &v;
    return nullptr;
}

std::optional<SaveValue> SaveData::TryGetValue(std::string_view key) const {
    const SaveValue* v = Find(key);
    if (v == nullptr) return std::nullopt;
    return *v;
}

std::string SaveData::ToText() const {
    pugi::xml_document doc;
    // Added by hand so that the encoding is stated along with the version.
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "utf-8";
    pugi::xml_node root = doc.append_child("SaveData");
    root.append_attribute("xmlns:xsd") = kXsdNamespace;
    root.append_attribute("xmlns:xsi") = kXsiNamespace;
    AppendText(root, "fileName", fileName_);

    pugi::xml_node types = root.append_child("serializedTypes");
    std::vector<std::string_view> listed;
    for (const auto& item : items_) {
        const char* name = ListedTypeName(item.second);
        // `name` is compared by its characters, not its address. Three shapes and an int give a
        // single entry in the list.
        if (name == nullptr || std::find(listed.begin(), listed.end(), name) != listed.end()) continue;
        listed.emplace_back(name);
        AppendText(types, "string", name);
    }

    pugi::xml_node data = root.append_child("serializedData");
    for (const auto& [key, value] : items_) {
        pugi::xml_node container = data.append_child("DataContainer");
        AppendText(container, "key", key);
        WriteValue(container.append_child("value"), value);
    }

    std::ostringstream out;
    doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
    std::string text = out.str();
    if (!text.empty() && text.back() == '\n') text.pop_back();  // the older writer ends on the closing tag
    // The writer lays out lines with line feeds only, so a carriage return here is one of the texts: written as
    // a character reference it reads back as itself, not as a line feed.
    std::string spelled;
    // The text's own length is the least that is needed; each carriage return adds four characters
    // more.
    spelled.reserve(text.size());
    for (const char c : text) {
        if (c == '\r')
            spelled += "&#13;";
        else
            spelled += c;
    }
    return spelled;
}

bool SaveData::Save(const std::string& path) const {
    // The text is complete before the file is opened, because opening it discards the old
    // contents.
    const std::string text = ToText();
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Buffered bytes may be written out as late as this call, so the state is tested afterwards; a
    // disk that fills up then makes Save return false.
    file.close();
    return !file.fail();
}

std::optional<SaveData> SaveData::Load(const std::string& path, DebugLog& log) {
    if (ExtensionOf(path) != extension) return std::nullopt;
    std::error_code ec;
    // The error code overload reports a missing file or a folder as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    const std::string source = "\"" + path + "\"";
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return Refuse(log, source, "the file size cannot be read");
    // Compared before reading, so an oversized file is never brought into memory.
    if (size > kMaxFileBytes) return Refuse(log, source, "the file is too large (" + std::to_string(size) + " bytes)");
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration.
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that failed to open has its fail state set without end of file and is refused here,
    // instead of going on as an empty text.
    if (!file.good() && !file.eof()) return Refuse(log, source, "the file cannot be read");
    return Parse(text, source, log);
}

std::optional<SaveData> SaveData::LoadFromText(std::string_view text, DebugLog& log) {
    return Parse(text, "the save text", log);
}

std::optional<SaveData> SaveData::Parse(std::string_view text, const std::string& source, DebugLog& log) {
    // Load has already measured the file; this covers LoadFromText and a file that grew between
    // the two steps.
    if (text.size() > kMaxFileBytes)
        return Refuse(log, source, "the text is too large (" + std::to_string(text.size()) + " bytes)");
    if (MarkupCount(text) > kMaxElements)
        return Refuse(log, source, "more than " + std::to_string(kMaxElements) + " elements");
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_auto);
    // pugixml also reports a text without any root element as an error, the empty text included.
    // Past this point there is at least one, so a count other than 1 means too many.
    if (!parsed)
        return Refuse(log, source,
                      std::string("not well-formed XML (") + parsed.description() + " at byte " +
                          std::to_string(parsed.offset) + ")");
    // The parser lets a second root element pass; a well-formed document has one.
    int elements = 0;
    for (const pugi::xml_node top : doc.children())
        if (top.type() == pugi::node_element) ++elements;
    if (elements != 1) return Refuse(log, source, "not well-formed XML (more than one root element)");
    if (DepthOf(doc) > kMaxDepth)
        return Refuse(log, source, "elements nested more than " + std::to_string(kMaxDepth) + " deep");
    const pugi::xml_node root = doc.document_element();
    if (std::string_view(root.name()) != "SaveData") return Refuse(log, source, "the root element is not <SaveData>");

    SaveData data;
    // Without this element the default name from the class stays; an empty element sets an empty
    // name.
    if (const pugi::xml_node name = root.child("fileName")) data.fileName_ = name.text().get();
    // The type list only told the older runtime what to expect; each value names its own kind.
    for (const pugi::xml_node container : root.child("serializedData").children("DataContainer")) {
        const pugi::xml_node key = container.child("key");
        if (!key) return Refuse(log, source, "an item has no <key>");
        const std::string k = key.text().get();
        const pugi::xml_node value = container.child("value");
        if (!value) return Refuse(log, source, "item \"" + k + "\" has no <value>");
        std::string why;
        auto v = ReadValue(value, why);
        if (!v) {
            // Each level has put its place in front, so a finished reason reads from outside in:
            // the item, then the cell or the column and row, then the problem.
            why.insert(0, "item \"" + k + "\": ");
            return Refuse(log, source, why);
        }
        // If the text repeats a key, the later value replaces the earlier one and keeps the
        // earlier one's place.
        data.Set(k, std::move(*v));
    }
    return data;
}

}  // namespace zubo
