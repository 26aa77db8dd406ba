#pragma once
#include <string>

namespace quenvale {

/// Addresses the game opens: settings that content fills in at start-up.
struct GameLinks {
    inline static std::string StorePagePrefix;  // the store's details page, keyed by package id
    inline static std::string PackageId;        // this game's identifier in that store
    inline static std::string DeveloperPage;    // the developer's page in the same store
    inline static std::string PrivacyPolicy;
};

}  // namespace quenvale
