#include "platform/JsonFilePreferences.h"

#include "platform/DebugLog.h"
#include "platform/FloatText.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <limits>
#include <system_error>

namespace zubo {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// The double with the float's shortest decimal form, so 0.1f is written "0.1", not "0.10000000149011612".
double ShortestDouble(float value) {
    char text[32];
    const auto printed = FloatText::Write(text, text + sizeof text, value);
    double shortest = 0;
    const auto parsed = FloatText::Read(text, printed.ptr, shortest);
    const bool exact = printed.ec == std::errc() && parsed.ec == std::errc() && static_cast<float>(shortest) == value;
    return exact ? shortest : static_cast<double>(value);
}

// Converts one JSON member; nullopt, with the reason in why, for a type the store does not hold.
std::optional<PreferenceValue> FromJson(const Json& value, std::string& why) {
    switch (value.type()) {
        case Json::value_t::number_integer: {
            const auto n = value.get<std::int64_t>();
            if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
                return static_cast<int>(n);
            why = "a whole number outside the int range";
            return std::nullopt;
        }
        case Json::value_t::number_unsigned: {
            const auto n = value.get<std::uint64_t>();
            if (n <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(n);
            why = "a whole number outside the int range";
            return std::nullopt;
        }
        case Json::value_t::number_float: {
            // The largest float is written as 3.4028235e+38, a little above it, yet still rounds back down to it.
            const double largest =
                std::numeric_limits<float>::max() * (1.0 + std::numeric_limits<float>::epsilon() / 4);
            const double d = value.get<double>();
            if (std::isfinite(d) && std::fabs(d) < largest) return static_cast<float>(d);
            why = "a number outside the float range";
            return std::nullopt;
        }
        case Json::value_t::string: return value.get<std::string>();
        default: why = std::string("a JSON ") + value.type_name() + ", which is not a stored type"; return std::nullopt;
    }
}

}  // namespace

JsonFilePreferences::JsonFilePreferences(std::string path, DebugLog& log, Writes writes)
    : path_(std::move(path)), log_(&log) {
    Load();
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A page has no threads; its file lives in memory, and the copy to the browser's database is async.
    (void)writes;
#else
    if (writes == Writes::OffFrame) writer_ = std::make_unique<StoreWriter>(path_);
#endif
}

JsonFilePreferences::~JsonFilePreferences() {
    if (writer_) writer_->Wait();
}

void JsonFilePreferences::Load() {
    AtomicFile::RemoveStaleTemporaries(path_);
    std::error_code ec;
    if (fs::symlink_status(path_, ec).type() == fs::file_type::not_found) return;  // first run

    std::string error;
    AtomicFile::ReadFailure failure = AtomicFile::ReadFailure::None;
    const std::optional<std::string> text = AtomicFile::Read(path_, kBounds.maxBytes, &error, &failure);
    switch (failure) {
        case AtomicFile::ReadFailure::None: break;
        case AtomicFile::ReadFailure::Missing: return;  // a link to a file not made yet: the first write makes it
        case AtomicFile::ReadFailure::CannotOpen:
        case AtomicFile::ReadFailure::CannotRead: return LeaveAlone("cannot be opened (" + error + ")");
        case AtomicFile::ReadFailure::TooLarge: return SetAside("is too big to be a store (" + error + ")");
        case AtomicFile::ReadFailure::NotAFile: return SetAside("cannot be read (" + error + ")");
    }
    std::string tooBig;
    if (!text || !kBounds.Admit(*text, &tooBig)) return SetAside("is too big to be a store (" + tooBig + ")");
    const Json document = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) return SetAside("is not valid JSON");
    if (!document.is_object()) return SetAside(std::string("holds a JSON ") + document.type_name() + ", not an object");

    Values values;
    for (const auto& [key, member] : document.items()) {
        std::string why;
        if (auto value = FromJson(member, why))
            values.emplace(key, std::move(*value));
        else
            log_->Log(std::string("Preferences: skipped '")
                          .append(key)
                          .append("' in ")
                          .append(path_)
                          .append(": ")
                          .append(why));
    }
    LoadValues(std::move(values));
}

void JsonFilePreferences::SetAside(const std::string& problem) {
    const std::string aside = FreeDamagedName();
    std::error_code ec;
    if (!aside.empty()) fs::rename(path_, aside, ec);
    if (aside.empty() || ec) {
        keepStoredFile_ = true;
        const std::string reason = aside.empty() ? "no free name" : ec.message();
        log_->Warn("Preferences: " + path_ + " " + problem + " and could not be moved aside (" + reason +
                   "); using the defaults and saving nothing this run, so the file stays as it is");
        return;
    }
    log_->Warn("Preferences: " + path_ + " " + problem + "; moved it to " + aside + " and using the defaults");
}

// The file may be good, only out of reach this run: it is neither moved nor written over.
void JsonFilePreferences::LeaveAlone(const std::string& problem) {
    keepStoredFile_ = true;
    log_->Warn("Preferences: " + path_ + " " + problem +
               "; playing on the defaults and saving nothing this run, so the file stays as it is");
}

// A name no file has yet: earlier damaged copies are kept, never overwritten.
std::string JsonFilePreferences::FreeDamagedName() const {
    constexpr int kMostCopies = 1000;
    for (int n = 1; n <= kMostCopies; ++n) {
        std::string name = path_ + ".damaged";
        if (n > 1) name.append("-").append(std::to_string(n));
        std::error_code ec;
        if (fs::symlink_status(name, ec).type() == fs::file_type::not_found) return name;
    }
    return "";
}

std::string JsonFilePreferences::Serialize() {
    Json document = Json::object();
    for (const auto& [key, value] : values()) {
        if (const int* i = std::get_if<int>(&value)) {
            document[key] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            if (std::isfinite(*f))
                document[key] = ShortestDouble(*f);
            else
                log_->Log("Preferences: '" + key + "' is not a finite number; JSON cannot hold it, so it is not saved");
        } else {
            document[key] = std::get<std::string>(value);
        }
    }
    // Invalid UTF-8 in a key or string becomes U+FFFD rather than failing the whole write.
    return document.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

bool JsonFilePreferences::Write() {
    if (keepStoredFile_) return false;
    if (!writer_) {
        std::string error;
        return Report(AtomicFile::Write(path_, Serialize(), &error, interrupt_), error);
    }
    lastText_ = Serialize();
    lastTicket_ = writer_->Submit(lastText_, interrupt_);
    lastFailed_ = false;
    return true;
}

// Retried every frame while it fails; one line when it starts failing and one when it recovers.
bool JsonFilePreferences::Report(bool written, const std::string& error) {
    if (!written) {
        if (!writeFailing_) log_->Warn("Preferences: could not save " + path_ + " (" + error + "); will retry");
        writeFailing_ = true;
        return false;
    }
    if (writeFailing_) log_->Log("Preferences: saved " + path_ + " again");
    writeFailing_ = false;
    return true;
}

void JsonFilePreferences::CollectWriterResult() {
    const std::optional<StoreWriter::Result> result = writer_->TakeResult();
    // A result for an older text matters no more: a newer one is on its way.
    if (!result || result->ticket != lastTicket_) return;
    lastFailed_ = !Report(result->written, result->error);
}

void JsonFilePreferences::Flush() {
    if (!writer_) return MapPreferences::Save();
    CollectWriterResult();
    if (lastFailed_ && writer_->Idle() && !MapPreferences::HasPendingChanges()) {
        lastTicket_ = writer_->Submit(lastText_, interrupt_);
        lastFailed_ = false;
        return;
    }
    MapPreferences::Save();
}

void JsonFilePreferences::Save() {
    Flush();
    WaitUntilWritten();
}

void JsonFilePreferences::WaitUntilWritten() {
    if (!writer_) return;
    writer_->Wait();
    CollectWriterResult();
}

bool JsonFilePreferences::HasPendingChanges() const {
    if (MapPreferences::HasPendingChanges()) return true;
    return writer_ && (lastFailed_ || !writer_->Idle());
}

}  // namespace zubo
