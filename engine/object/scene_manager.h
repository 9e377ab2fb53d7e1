/*
 * Forwards scene calls to whatever World::Current() returns at that moment and keeps no state of
 * its own. Without a world, Current() throws std::logic_error.
 */
#pragma once

#include <memory>
#include <string_view>

#include "engine/object/world.h"

namespace engine {

/// Scene operations of the current world, in the engine's familiar static form.
struct SceneManager {
    // True means that the request was queued. The scene is built near the end of a Step, so it
    // can't be used yet on return.
    static bool LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single) {
        return World::Current().LoadScene(name, mode);
    }
    static bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single) {
        return World::Current().LoadScene(buildIndex, mode);
    }
    // The default mode differs from LoadScene's: this adds to the loaded scenes instead of
    // replacing them. An unknown name gives null.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        std::string_view name, LoadSceneMode mode = LoadSceneMode::Additive) {
        return World::Current().LoadSceneAsync(name, mode);
    }
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(
        int buildIndex, LoadSceneMode mode = LoadSceneMode::Additive) {
        return World::Current().LoadSceneAsync(buildIndex, mode);
    }
    // Null when the scene is not loaded or is the persistent one.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene& scene) {
        return World::Current().UnloadSceneAsync(scene);
    }
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name) {
        return World::Current().UnloadSceneAsync(name);
    }
    static Scene* GetActiveScene() { return World::Current().GetActiveScene(); }
    static bool SetActiveScene(Scene& scene) { return World::Current().SetActiveScene(scene); }
    static Scene* GetSceneByName(std::string_view name) {
        return World::Current().GetSceneByName(name);
    }
    static int sceneCountInBuildSettings() { return World::Current().sceneCountInBuildSettings(); }
};

}  // namespace engine
