#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace hoplark {

/// The second step of start-up: copies the image targets' data sets from content/datasets to where the tracker loads
/// them, and opens the loading scene. It stands disabled in the first scene until the expansion-file check is through.
class dataSetCopier : public Component {
public:
    enum class options {
        Local,   ///< the copies' names begin with `localPath`
        SDCard,  ///< they lie at the top of the data folder
    };

    bool waitOnProductDatabase = true;
    std::string nextScene;  ///< empty for the loading scene
    bool isRunning = false;
    bool isEditor = false;
    std::string localPath;  ///< within the data folder
    options dataLocation = options::Local;
    std::vector<std::string> dataSetName;
    std::string DataSetFolderLocation;  ///< within the content
    bool runOnce = false;               ///< copy at the first launch only
    std::string SetDat;                 ///< these two are the last files read
    std::string SetXml;

    static void Describe(Schema<dataSetCopier>& type);

    void OnStart() override;

private:
    Routine CopyAll();
    bool CopyEach(const char* ending, std::string& source) const;
    /// A failure is logged, and leaves what was there.
    bool Copy(const std::string& source, const std::string& file) const;
    void OpenNextScene() const;
};

}  // namespace hoplark
