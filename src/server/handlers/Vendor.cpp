#include "server/handlers/Handlers.h"
#include "server/store/Profiles.h"
#include "server/store/Vaults.h"

namespace hoplark {
namespace {

/// A play as `VendorClient::Play` applied it: the same table, the same dice, the same payment. A blank pays nothing
/// and costs nothing, on both sides; the tuning holds none.
void Play(const ServerCall& call) {
    const VendorRules& vendor = call.content.vendor;
    VarointData block = Profiles::ReadBlock(call.database, call.Profile());
    if (vendor.Prizes().empty()) throw Refusal("the vendor has no prizes");
    if (!vendor.CanPlay(block)) throw Refusal("the LarkTokens do not cover a play");
    const auto payment = vendor.Payment(vendor.Roll(call.Sequence()));
    if (!payment) return;
    Vaults::Give(call, block, *payment);
    Profiles::WriteBlock(call.database, call.Profile(), block);
}

}  // namespace

void InstallVendor(Routes& routes, Database&) {
    routes.transactions["/vendor/play"] = Play;
}

}  // namespace hoplark
