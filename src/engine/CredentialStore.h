#pragma once

#include <map>
#include <string>

namespace engine {

// Protected storage for secrets (typed passwords), apart from the preferences: its own file
// in the data folder that only the owner may read or write (0600; a file found with wider
// permissions is narrowed on reading), replaced atomically on every change. Neither keys'
// values nor the file's content ever reach the log; failures name only the file.
class CredentialStore {
public:
    static constexpr const char* kFileName = "credentials.dat";

    // Reads `<dataPath>/credentials.dat` when it exists; a damaged file, or one that is not a
    // plain file, is logged and read as empty.
    explicit CredentialStore(std::string dataPath);
    CredentialStore(const CredentialStore&) = delete;
    CredentialStore& operator=(const CredentialStore&) = delete;

    std::string get(const std::string& key, const std::string& defaultValue = {}) const;
    bool contains(const std::string& key) const { return values_.count(key) != 0; }
    // Stores at once; false (and a log line) when the file cannot be written, in which case
    // the value is still kept for this run.
    bool set(const std::string& key, std::string value);
    bool remove(const std::string& key);

    const std::string& filePath() const { return filePath_; }

    // The store of the current runtime, read from the run's data folder on first use.
    // Without a runtime: std::logic_error.
    static CredentialStore& current();

private:
    void load();
    bool save();

    std::string dataPath_;
    std::string filePath_;
    std::map<std::string, std::string> values_;
};

}  // namespace engine
