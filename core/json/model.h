#pragma once

#include <string>

#include <fmt/format.h>

#include "core/json/json.h"
#include "engine/base/log.h"
#include "engine/base/type_name.h"
#include "engine/store/player_prefs.h"

namespace core {

/// Base of a record `T` (deriving from `Model<T>`) that stores itself as plain JSON under its
/// type name followed by "Model".
template <class T>
class Model {
public:
    virtual ~Model() = default;

    static std::string GetModelName() { return engine::TypeName<T>() + "Model"; }
    static bool Has() { return engine::PlayerPrefs::HasKey(GetModelName()); }

    /// The stored model, or the model of `Create()` (not stored) when there is none. Text that
    /// cannot be decoded is logged and also gives the model of `Create()`.
    static T Load() {
        if (!Has()) return T().Create();
        std::string text = engine::PlayerPrefs::GetString(GetModelName());
        auto result = engine::json::Read<T>(text);
        for (const auto& message : result.errors)
            engine::Log::Error(fmt::format("[{}] {}", GetModelName(), message));
        if (!result.value) return T().Create();
        return std::move(*result.value);
    }

    /// Stores this model (it does not flush the store) and returns it.
    T Save() {
        T& self = static_cast<T&>(*this);
        engine::PlayerPrefs::SetString(GetModelName(), JSON::UTo(self));
        return self;
    }

    virtual T Create() = 0;
};

}  // namespace core
