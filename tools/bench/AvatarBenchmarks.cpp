/*
 * Times how long the Showroom's figure takes to change into each pack of the catalogue, over 50
 * rounds, and reports the median and the 99th percentile. A look is made before its sample begins,
 * so a sample holds the reset, the request and one driver step.
 */
#include "avatar/customizer/CharacterCustomizer.h"
#include "bench/Benchmarks.h"
#include "drive/Driver.h"
#include "economy/products/ProductDatabase.h"

namespace hoplark {
namespace {

constexpr int kRounds = 50;

}  // namespace

void BenchDressing() {
    Driver driver({.scene = "Showroom"});
    driver.WaitForScene("Showroom");
    driver.Wait(1);

    // The packs are the fullest looks, and some of them replace the whole model.
    const Ref<CharacterCustomizer> customizer = CharacterCustomizer::Instance();
    const Ref<Node> figure = Scenes::FindNamed("Player");
    std::vector<double> times;
    for (int round = 0; round < kRounds; ++round) {
        for (const ProductFacts& product : ProductDatabase::Instance()->Catalogue().All()) {
            if (product.type != ProductType::Pack) continue;
            CustomizationSet look = customizer->MakeCustomizationSetFromPack(product.idx);
            times.push_back(Milliseconds([&] {
                customizer->ResetCharacter(figure);
                customizer->RequestCustomization(look, figure);
                driver.Step();
            }));
            // One step must be enough to dress the figure. The check stands outside the timing,
            // and it keeps a change that did nothing from passing as a fast one.
            if (!figure->FindNamed(look.headwear->Name())) throw std::runtime_error("the figure was not dressed");
        }
    }
    Report("dressing a figure, median", Percentile(times, 50), "ms", 2);
    Report("dressing a figure, 99th percentile", Percentile(times, 99), "ms", 2);
}

}  // namespace hoplark
