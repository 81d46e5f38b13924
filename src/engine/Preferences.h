#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace engine {

// Persisted player preferences: integers, floats and texts by key, kept in one file of the
// data folder. Changes live in memory until save() (also run when the object goes away with
// unsaved changes). The file is replaced atomically, so a crash during a save leaves the
// previous file whole; a damaged file is logged and read as empty (every key at its
// default).
class Preferences {
public:
    static constexpr const char* kFileName = "preferences.dat";

    // Reads `<dataPath>/preferences.dat` when it exists.
    explicit Preferences(std::string dataPath);
    ~Preferences();
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // A key holds one kind of value; a getter of another kind gives its default.
    int getInt(const std::string& key, int defaultValue = 0) const;
    float getFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string getString(const std::string& key, const std::string& defaultValue = {}) const;

    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, std::string value);

    bool hasKey(const std::string& key) const;
    void deleteKey(const std::string& key);
    void deleteAll();

    // Writes the file now; false (and a log line) when it cannot be written.
    bool save();

    const std::string& filePath() const { return filePath_; }

    // The preferences of the current runtime, read from the run's data folder on first use
    // and saved when the runtime ends. Without a runtime: std::logic_error.
    static Preferences& current();

private:
    using Value = std::variant<int, float, std::string>;

    void load();

    std::string dataPath_;
    std::string filePath_;
    std::map<std::string, Value> values_;
    bool dirty_ = false;
};

}  // namespace engine
