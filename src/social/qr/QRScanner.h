#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/logging/DebugBehaviour.h"
#include "engine/ar/CameraDevice.h"
#include "platform/AutoResetEvent.h"
#include "platform/QrCodeReader.h"

namespace hoplark {

class TrackingEngine;
struct CameraFrame;

/// Reads QR codes in the camera's picture while it is enabled: the tracking engine's grey frames go, one at a time, to
/// a decoder thread of its own, and each text it reads comes back as `ScanResult` on the main thread. Disabling it
/// stops the thread and waits for it, so nothing of the scanner is used once it is off.
class QRScanner : public DebugBehaviour {
public:
    using ScanResultHandler = std::function<void(const std::string&)>;

    static void Describe(Schema<QRScanner>& type);

    ~QRScanner() override;

    /// For any thread. The handlers of an owner that has been destroyed are dropped.
    void AddScanResult(const SceneObject& owner, ScanResultHandler handler);
    void RemoveScanResult(const SceneObject& owner);

    /// The tracking engine calls this after each camera frame it has processed.
    void OnTrackablesUpdated();
    /// Hands the camera's newest frame to the decoder when it asks for one and has not had it yet.
    void HandOverFrame();

    /// Whether a decoder thread is alive now, for this scanner.
    bool IsDecoding() const { return alive_; }
    /// Frames given to the decoder, and decoded, since the scanner was made; and its threads started.
    int64_t FramesHanded() const { return handed_; }
    int64_t FramesDecoded() const { return decoded_; }
    int ThreadsStarted() const { return started_; }
    /// Decoder threads alive in the whole program: none once every scanner has been disabled or destroyed.
    static int LiveDecoders() { return liveDecoders_; }

    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnQuit() override;
    void OnDestroy() override;

private:
    struct Subscriber {
        AnyRef owner;
        ScanResultHandler handler;
    };
    using Subscribers = std::vector<Subscriber>;

    Routine StartUp();
    void EnableStep();
    void Stop();
    void DecoderThread();
    void DecodeHandedFrame();
    void RaiseResult();
    CameraDevice* Camera();

    Ref<TrackingEngine> tracker;
    CameraPixelFormat pixelFormat = CameraPixelFormat::Grey;
    bool registeredFormat = false;
    std::thread thread;
    /// Handed over by the main thread while `wantImage` is set, owned by the decoder once it is clear.
    std::shared_ptr<const CameraFrame> image;
    std::weak_ptr<const CameraFrame> lastHanded_;
    std::atomic<bool> wantImage = false;
    std::atomic<bool> running = false;
    std::unique_ptr<AutoResetEvent> ewh;
    std::unique_ptr<QrCodeReader> barcodeReader;
    std::atomic<bool> hasQrCode = false;
    /// Written by the decoder before `hasQrCode` is set, read by the main thread after.
    std::string qrCode;
    std::atomic<std::shared_ptr<const Subscribers>> ScanResult{std::make_shared<const Subscribers>()};

    std::atomic<bool> alive_ = false;
    int64_t handed_ = 0;
    std::atomic<int64_t> decoded_ = 0;
    int started_ = 0;
    AutoResetEvent ended_;  ///< set as the decoder thread ends
    static inline std::atomic<int> liveDecoders_ = 0;
};

}  // namespace hoplark
