#pragma once

#include "core/files/LoadStoreUtilities.h"
#include "core/singletons/SingletonBehaviour.h"
#include "platform/Platform.h"
#include "platform/Strings.h"

namespace hoplark {

/// A singleton whose state is one text, kept between runs in a file named after its class.
template <class T>
class PersistentSingletonBehaviour : public SingletonBehaviour<T> {
public:
    static constexpr std::string_view TextExtension = ".txt";
    static constexpr char SplitCharacter = ',';
    static constexpr char AssignCharacter = '=';

    std::filesystem::path FileName() const {
        return Platform::Current().data.Join(this->Info().Name() + std::string(TextExtension));
    }

    virtual std::string PersistentData() const { return {}; }
    virtual void SetPersistentData(const std::string& /*text*/) {}

    void OnCreate() override {
        SingletonBehaviour<T>::OnCreate();
        try {
            if (Files::Exists(FileName())) SetPersistentData(LoadStoreUtilities::LoadString(FileName()));
        } catch (const std::exception& error) {
            this->DebugLog(error.what());
        }
    }

    void OnDestroy() override {
        try {
            LoadStoreUtilities::StoreString(FileName(), PersistentData());
        } catch (const std::exception& error) {
            this->DebugLog(error.what());
        }
        SingletonBehaviour<T>::OnDestroy();
    }

    /// Reads "a=1,B=2", with the keys in lower case. Throws for a piece without a value and for a repeated key.
    static std::map<std::string, std::string> Parse(std::string_view text) {
        std::map<std::string, std::string> pairs;
        for (const std::string& piece : Strings::Split(text, SplitCharacter)) {
            const std::vector<std::string> parts = Strings::Split(piece, AssignCharacter);
            if (parts.size() < 2 || !pairs.emplace(Strings::Lower(parts[0]), parts[1]).second) {
                throw std::invalid_argument(fmt::format("'{}' is not a new key with its value", piece));
            }
        }
        return pairs;
    }
};

}  // namespace hoplark
