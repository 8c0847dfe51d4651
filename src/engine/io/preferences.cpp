/*
 * Keeps the preferences as one JSON object in memory, loaded when the store is created. The free
 * functions all go through that store: getters check the type of what they find, and setters and
 * deletions mark the object as changed. Saving does nothing without that mark, so the several
 * occasions that trigger it cost no needless writes.
 */
#include "engine/io/preferences.h"

#include "engine/core/console.h"
#include "engine/io/files.h"
#include "engine/scene/engine.h"

#include <nlohmann/json.hpp>

namespace kovar::Preferences {
namespace {

using nlohmann::json;

constexpr std::size_t FileSizeLimit = 4 << 20;

class Store : public Tracked {
public:
    Store() {
        Load();
        Engine::Current().Quitting.Subscribe(this, &Store::Save);
        Engine::Current().FocusChanged.Subscribe(this, [this](bool focused) {
            if (!focused) {
                Save();
            }
        });
    }

    /// Objects may still write while they are destroyed.
    ~Store() { Save(); }

    // A missing key gives a shared null instead of an error, and HasKey relies on that. A null in
    // the file therefore counts as absent too.
    const json& Get(std::string_view key) const {
        static const json none;
        const auto found = _values.find(key);
        return found == _values.end() ? none : *found;
    }

    void Set(std::string_view key, json value) {
        // The types are compared as well because JSON numbers are equal across types. Without
        // that, storing 1.0 over an integer 1 would be dropped, and GetFloat, which wants a float,
        // would go on giving its fallback.
        if (const json& old = Get(key); old.type() != value.type() || old != value) {
            Edit()[std::string(key)] = std::move(value);
        }
    }

    // Marks the change before it happens, so even the deletion of an absent key leads to a write.
    json& Edit() {
        _changed = true;
        return _values;
    }

    void Save() {
        if (!_changed) {
            return;
        }
        try {
            // Text that is not valid UTF-8 is replaced, since dump would otherwise throw an
            // exception that the handler below does not catch. The mark is cleared only once the
            // write has succeeded.
            Files::WriteAtomically(_path, _values.dump(2, ' ', false, json::error_handler_t::replace) + "\n");
            _changed = false;
        } catch (const FileError& error) {
            Console::Warning("The preferences were not saved. {}", error.what());
        }
    }

private:
    void Load() {
        if (std::error_code ignored; !std::filesystem::exists(_path, ignored)) {
            return;
        }
        try {
            // Parsed into a local and moved over only after the checks, so a damaged file leaves
            // the table empty, not half filled. One nested list or object is enough to refuse the
            // whole file.
            json values = json::parse(Files::Read(_path, FileSizeLimit));
            if (!values.is_object() || !std::ranges::all_of(values, &json::is_primitive)) {
                throw FileError("It is not a table of values");
            }
            _values = std::move(values);
        } catch (const std::exception& error) {
            Console::Warning("The preference file is damaged and has been set aside. {}", error.what());
            Files::SetAside(_path);
        }
    }

    std::filesystem::path _path = Platform::Current().DataFolder / "preferences.json";
    json _values = json::object();
    bool _changed = false;
};

Store& TheStore() {
    return EngineService<Store>();
}

} // namespace

int GetInt(std::string_view key, int fallback) {
    const json& value = TheStore().Get(key);
    return value.is_number_integer() ? value.get<int>() : fallback;
}

float GetFloat(std::string_view key, float fallback) {
    const json& value = TheStore().Get(key);
    // Tested after narrowing, so infinity and NaN give the fallback.
    return value.is_number_float() && std::isfinite(value.get<float>()) ? value.get<float>() : fallback;
}

std::string GetString(std::string_view key, std::string_view fallback) {
    const json& value = TheStore().Get(key);
    return value.is_string() ? value.get<std::string>() : std::string(fallback);
}

void SetInt(std::string_view key, int value) {
    TheStore().Set(key, value);
}

void SetFloat(std::string_view key, float value) {
    TheStore().Set(key, value);
}

void SetString(std::string_view key, std::string_view value) {
    TheStore().Set(key, value);
}

bool HasKey(std::string_view key) {
    return !TheStore().Get(key).is_null();
}

void DeleteKey(std::string_view key) {
    TheStore().Edit().erase(std::string(key));
}

void DeleteAll() {
    TheStore().Edit().clear();
}

void Save() {
    TheStore().Save();
}

} // namespace kovar::Preferences
