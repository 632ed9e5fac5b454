#include "engine/core/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"

namespace engine {
namespace {

// "[json.exception.parse_error.101] parse error at line 1, column 2: ..." without its tag.
std::string WithoutTag(const char* what) {
  std::string text = what;
  if (!text.empty() && text.front() == '[') {
    const auto end = text.find("] ");
    if (end != std::string::npos) text.erase(0, end + 2);
  }
  return text;
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

bool ReadDataFile(const std::string& path, const std::string& name, std::string& out, std::string& error,
                  std::size_t maxBytes) {
  out.clear();
  // Non-blocking, so that opening a FIFO without a writer returns at once; fstat then refuses it.
  Fd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) {
    error = name + ": cannot open the file: " + std::strerror(errno);
    return false;
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
    error = name + ": not a regular file";
    return false;
  }
  auto tooLarge = [&] {
    error = name + ": the file is larger than " + std::to_string(maxBytes) + " bytes";
    out.clear();
    return false;
  };
  if (static_cast<unsigned long long>(st.st_size) > maxBytes) return tooLarge();
  // Read to the end, but never more than the limit (the file may grow while it is read, and
  // some files report no size): straight into `out`, sized for what fstat gave and a byte more
  // to meet the end.
  out.resize(std::min(std::max(static_cast<std::size_t>(st.st_size) + 1, std::size_t{4096}), maxBytes + 1));
  std::size_t have = 0;
  for (;;) {
    if (have == out.size()) {
      if (have > maxBytes) return tooLarge();
      out.resize(std::min(out.size() * 2, maxBytes + 1));
    }
    const ssize_t n = ::read(fd.get(), out.data() + have, out.size() - have);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = name + ": cannot read the file: " + std::strerror(errno);
      out.clear();
      return false;
    }
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  if (have > maxBytes) return tooLarge();
  out.resize(have);
  return true;
}

bool ParseJson(std::string_view text, const std::string& name, nlohmann::json& out, std::string& error,
               bool quoteText) {
  using nlohmann::json;
  out = nullptr;
  // The parser takes a NUL byte for the end of the text and would read what comes before it as
  // the whole file.
  if (const auto nul = text.find('\0'); nul != std::string_view::npos) {
    error = name + ": bad JSON at byte " + std::to_string(nul + 1) + ": a NUL byte";
    return false;
  }
  // The parser keeps the last of two equal keys without a word; the callback sees every key,
  // and where it is: the open objects and lists, each with its latest key or its count.
  struct Open {
    bool object;
    std::set<std::string> keys;
    std::string key;
    std::size_t items = 0;
  };
  std::vector<Open> open;
  auto where = [&] {
    if (open.size() <= 1)
      return std::string("the top-level ") + (open.empty() || open.back().object ? "object" : "list");
    std::string path;
    for (std::size_t i = 0; i + 1 < open.size(); ++i) {
      if (open[i].object) path += (path.empty() ? "" : ".") + open[i].key;
      else path += "[" + std::to_string(open[i].items - 1) + "]";
    }
    return "the object at " + path;
  };
  std::string problem;
  auto callback = [&](int depth, json::parse_event_t event, json& parsed) {
    if (!problem.empty()) return true;
    switch (event) {
      case json::parse_event_t::object_start:
      case json::parse_event_t::array_start:
        if (depth >= kMaxJsonDepth) problem = "objects and lists nest deeper than " + std::to_string(kMaxJsonDepth);
        if (!open.empty() && !open.back().object) ++open.back().items;
        open.push_back({event == json::parse_event_t::object_start, {}, {}, 0});
        break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        if (!open.empty()) open.pop_back();
        break;
      case json::parse_event_t::key:
        if (!open.empty() && parsed.is_string()) {
          Open& object = open.back();
          object.key = parsed.get<std::string>();
          if (!object.keys.insert(object.key).second)
            problem = quoteText ? "field '" + object.key + "': given twice in " + where()
                                : "a field is given twice in one object";
        }
        break;
      case json::parse_event_t::value:
        if (!open.empty() && !open.back().object) ++open.back().items;
        break;
    }
    return true;
  };
  try {
    out = json::parse(text.begin(), text.end(), callback);
  } catch (const json::parse_error& e) {
    error = name + ": bad JSON at byte " + std::to_string(e.byte) + (quoteText ? ": " + WithoutTag(e.what()) : "");
    out = nullptr;
    return false;
  } catch (const json::exception& e) {
    // A number too large for a double ("1e400") ends here.
    error = name + ": bad JSON: " + (quoteText ? WithoutTag(e.what()) : "a number is out of range");
    out = nullptr;
    return false;
  }
  if (!problem.empty()) {
    error = name + ": " + problem;
    out = nullptr;
    return false;
  }
  return true;
}

bool WriteDataFile(const std::string& path, const std::string& text, std::string& error) {
  const std::string temp = path + ".tmp";
  auto fail = [&](const std::string& why) {
    ::unlink(temp.c_str());
    error = "cannot write " + path + ": " + why;
    return false;
  };
  {
    const Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (fd.get() < 0) return fail(std::strerror(errno));
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t n = ::write(fd.get(), text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return fail(n < 0 ? std::strerror(errno) : "nothing written");
      done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.get()) != 0) return fail(std::strerror(errno));
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) return fail(std::strerror(errno));
  Application::PersistentDataChanged();
  return true;
}

}  // namespace engine
