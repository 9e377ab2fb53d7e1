#pragma once

#include <memory>
#include <string>

namespace engine {

/// A bundle of assets opened from downloaded bytes. The engine keeps the bytes and a name; no
/// game code loads assets from bundles yet.
class AssetBundle {
public:
    /// Nullptr for no bytes.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::string bytes, std::string name = {});

    const std::string& name() const { return name_; }
    const std::string& bytes() const { return bytes_; }

private:
    std::string name_;
    std::string bytes_;
};

inline std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes,
                                                                std::string name) {
    if (bytes.empty()) return nullptr;
    auto bundle = std::make_shared<AssetBundle>();
    bundle->bytes_ = std::move(bytes);
    bundle->name_ = std::move(name);
    return bundle;
}

}  // namespace engine
