#pragma once
// The skins of Data.modelParams, read once from their templates.
#include <string>
#include <vector>

namespace ZEB {

struct SkinTable {
  struct Entry {
    std::string icon;
    int unlockLevel = 0;
    std::string catModelPf;
    std::string kittyModelPf;
  };
  static const std::vector<Entry>& All();
  static const Entry* Get(int index);
  static int Count() { return static_cast<int>(All().size()); }
  static void Forget();  // read again on next use (tests)
};

}  // namespace ZEB
