/*
 * Copies the .dat and .xml file of each named data set out of the content, notes a complete copy
 * in the stored settings, and opens the next scene. OnStart goes straight to that scene if the
 * note is there, and otherwise starts CopyAll, which works through CopyEach and Copy. A failed
 * copy comes back as false rather than as an exception, so start-up goes on regardless.
 */
#include "startup/dataSetCopier.h"

#include "economy/products/ProductDatabase.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/types/Schema.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "startup/StartupScenes.h"

namespace hoplark {
namespace {

constexpr std::string_view kPresentKey = "dataSetPresent";

bool ProductsAreLoaded() {
    const Ref<ProductDatabase> products = ProductDatabase::Instance();
    return products && products->IsReady();
}

}  // namespace

void dataSetCopier::Describe(Schema<dataSetCopier>& type) {
    type.Field("waitOnProductDatabase", &dataSetCopier::waitOnProductDatabase)
        .Field("nextScene", &dataSetCopier::nextScene)
        .Field("localPath", &dataSetCopier::localPath)
        .Field("dataLocation", &dataSetCopier::dataLocation)
        .Field("dataSetName", &dataSetCopier::dataSetName)
        .Field("runOnce", &dataSetCopier::runOnce);
}

void dataSetCopier::OnStart() {
    // Dropping the note here makes the check below fail, so the files are copied again at each
    // start.
    if (!runOnce) StoredSettings::Current().Remove(kPresentKey);
    DataSetFolderLocation = "datasets/";
    isEditor = dataLocation == options::Local;
    if (StoredSettings::Current().Has(kPresentKey)) return OpenNextScene();
    if (!std::exchange(isRunning, true)) Start(CopyAll());
}

Routine dataSetCopier::CopyAll() {
    bool complete = CopyEach(".dat", SetDat);
    co_await EndOfFrame();
    complete &= CopyEach(".xml", SetXml);
    co_await EndOfFrame();
    // Only the key's presence is looked at, so the 0 carries no meaning. After a failure the key
    // stays unset, and the next start tries again.
    if (complete) StoredSettings::Current().SetInt(kPresentKey, 0);

    if (waitOnProductDatabase) {
        for (; !ProductsAreLoaded(); co_await NextFrame()) Log::Info("Waiting on ProductDataBase in DataSetCopier");
        co_await EndOfFrame();
    }
    if (complete) Log::Info("DataSet succesfully copied on your {}", isEditor ? "Local Folder" : "SD Card");
    OpenNextScene();
}

bool dataSetCopier::CopyEach(const char* ending, std::string& source) const {
    bool complete = true;
    for (const std::string& name : dataSetName) {
        source = DataSetFolderLocation + name + ending;
        // The &= does not short-circuit: after one failure the remaining files are still copied.
        complete &= Copy(source, name + ending);
    }
    return complete;
}

bool dataSetCopier::Copy(const std::string& source, const std::string& file) const {
    try {
        const std::string bytes = Content::Current().ReadFile(source);
        // localPath is put straight before the name: "sets/" with "a.dat" gives a file in a
        // folder, "sets" gives "setsa.dat".
        const std::filesystem::path copy = Platform::Current().data.Join(isEditor ? localPath + file : file);
        Files::MakeFolders(copy.parent_path());
        Files::Replace(copy, bytes);
        return true;
    } catch (const std::exception& error) {
        Log::Error("The data set file {} was not copied: {}", file, error.what());
        return false;
    }
}

void dataSetCopier::OpenNextScene() const {
    Scenes::Load(nextScene.empty() ? kLoadingScene : nextScene);
}

}  // namespace hoplark
