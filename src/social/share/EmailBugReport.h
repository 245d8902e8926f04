#pragma once

#include <string>

#include "core/singletons/SingletonBehaviour.h"

namespace hoplark {

/// A debug button that opens the player's mail program with a bug report to fill in, addressed to the team.
class EmailBugReport : public SingletonBehaviour<EmailBugReport> {
public:
    static constexpr Vec2 kButtonSize{150, 40};  ///< pixels

    Vec2 Offset{0, 0};         ///< of the button's top left corner, in pixels
    std::string EmailAddress;  ///< the setting "bugReportAddress" unless the scene gives one
    std::string EmailTitle = "Merrow Games Flumbo BugReport";
    std::string EmailBody;  ///< the template, which names the setting "bugTrackerAddress"

    static void Describe(Schema<EmailBugReport>& type);

    /// The template, with the bug tracker's address in it.
    static std::string BodyTemplate(const std::string& trackerAddress);
    /// The "mailto:" address, the texts percent-encoded so that any character reaches the mail program as it is.
    static std::string MailAddress(const std::string& to, const std::string& title, const std::string& message);

    /// Holds the game while the mail program is opened.
    void SendEmail(const std::string& to, const std::string& title, const std::string& message);

    void OnCreate() override;
    void OnGui() override;
};

}  // namespace hoplark
