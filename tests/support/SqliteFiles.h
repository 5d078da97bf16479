#pragma once
// Builders of store files for the open tests: good ones through the store, damaged or foreign ones
// straight through SQLite.
#include <filesystem>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace prefstest {

std::string ReadBytes(const std::filesystem::path& file);
void WriteBytes(const std::filesystem::path& file, const std::string& bytes);
// A store file in `folder` holding `keys` string entries of about `valueSize` bytes each.
void MakeGoodStore(const std::filesystem::path& folder, int keys, std::size_t valueSize = 16);
// Runs each statement on a new database file (no store involved).
void MakeRawDatabase(const std::filesystem::path& file, const std::vector<std::string>& statements);
// The same in WAL mode, closed without a checkpoint: the statements' pages stay in a live -wal beside
// the file, with its -shm.
void MakeLiveWalDatabase(const std::filesystem::path& file, const std::vector<std::string>& statements);
// A first start killed inside its schema transaction: the file and the hot -journal that the killed
// process left, pages spilled into the file before the commit.
void MakeInterruptedFirstStart(const std::filesystem::path& folder);
// Every entry under `folder` by relative path: a checksum of a file's bytes, the kind of anything else.
std::map<std::string, std::uint64_t> Checksums(const std::filesystem::path& folder);
// The names of the folder's entries that start with `prefix`, sorted.
std::vector<std::string> FilesStartingWith(const std::filesystem::path& folder, const std::string& prefix);

// The SQL of the store's own table and application id, for files built by hand.
extern const std::string kOurTable;
extern const std::string kOurId;

// A store file that Open must move aside: how to make it, and a part of the reason Open gives.
struct DamagedStore {
  const char* name;
  std::function<void(const std::filesystem::path& folder)> make;
  const char* reason;
};
const std::vector<DamagedStore>& DamagedStores();

}  // namespace prefstest
