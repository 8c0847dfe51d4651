#pragma once

#include "engine/io/record.h"
#include "foundation/injection/dependency.h"

namespace kovar {

struct RelayServerDescription {
    std::string Name;
    /// A host name.
    std::string Uri;
    int Port = 0;

    const std::string& ToString() const { return Uri; }

    KOVAR_FIELDS(Name, Uri, Port)
};

/// Which rules and balance data this build carries, as the backend knows them.
struct SharedConfig {
    int SaveVersion = 45;
    std::uint32_t SharedLogicCrc = 0;
    std::uint32_t SharedLogicVersion = 0;
    std::uint32_t DefinitionsVersion = 0;

    std::uint32_t Version() const { return SharedLogicCrc ^ DefinitionsVersion; }

    KOVAR_FIELDS(SaveVersion, SharedLogicCrc, SharedLogicVersion, DefinitionsVersion)
};

/// The settings that are not particular to this game. Over the defaults here go assets/config.json, the -config file
/// and, during start-up, the remote override. After that nothing changes.
class Config : public IDependent {
public:
    // The profile and the backend

    /// Keeps the profile on the device and sends nothing.
    bool UseLocalState = true;
    bool DebugWriteRequestsOnDisk = false;
    bool DontPackMultipleCommands = false;
    /// How many pending commands make a batch.
    int CommandsBatchSize = 1;
    /// Seconds between synchronisations.
    float CommandsSyncTimeout = 0;
    /// Play goes on while the backend cannot be reached, into a local command log.
    bool EnableOfflineSharedLogic = false;
    /// The backend; "/" and a method's name follow.
    std::string DynamicURL = "http://localhost:50626";
    /// Signs calls and the stored profile, which is unreadable under any other key. 32 hexadecimal digits, the same on
    /// the backend. Never log it. The remote override cannot change it.
    std::string AuthKey;
    /// Where a player whose version is too old is sent.
    std::string IosMarketUrl;
    std::string AndroidMarketUrl;
    /// Read from assets/sharedConfig.json at the build-up; empty if that fails.
    std::optional<kovar::SharedConfig> SharedConfig;

    // Other servers

    /// The version and ".json" follow directly. Empty for no remote override.
    std::string ConfigOverrideBaseURL = "http://localhost/";
    std::vector<std::string> LoadBalancingIP{"127.0.0.1"};
    AppendingList<RelayServerDescription> RelayServers{{"EU", "eu.relay.invalid", 5055},
                                                       {"US", "us.relay.invalid", 5055}};
    bool LogServerEnabled = false;
    /// A method's name follows directly.
    std::string LogServer;
    bool LogCollectEngineErrors = false;

    // Part of the document that operators serve, but not read by the game

    bool IsInExperimentalGroup = false;
    bool UseJsonSerialization = false;
    bool DontCheckDefinitionsEquality = false;
    bool EnableMultiInstance = false;
    std::string IapValidatorUrl = "http://localhost/";
    bool UseMatchmaker = false;
    std::string MatchmakerURL = "http://localhost:8500";
    std::string RelayServerVersion = "zeth_1.10.107dev";
    std::string RelayPluginVersion = "v0.29.4";
    std::string AssetBundleUrl;
    std::string EditorAssetBundleUrl;
    bool LoadBundlesFromFileSystem = false;
    bool DontLoadAssetBundles = false;
    bool LoadBundlesFromStreamingAssets = false;
    int BundlesVersion = 0;
    std::string SupportEmail = "support@kovar.invalid";
    bool FriendsServerEnabled = false;
    std::string FriendsServerUrl = "tcp://localhost:9001";
    bool UseEngineMicrophoneApi = false;
    bool UseVoiceDetector = false;

    KOVAR_FIELDS(UseLocalState, DebugWriteRequestsOnDisk, DontPackMultipleCommands, CommandsBatchSize,
                 CommandsSyncTimeout, EnableOfflineSharedLogic, DynamicURL, AuthKey, IosMarketUrl, AndroidMarketUrl,
                 SharedConfig, ConfigOverrideBaseURL, LoadBalancingIP, RelayServers, LogServerEnabled, LogServer,
                 LogCollectEngineErrors, IsInExperimentalGroup, UseJsonSerialization, DontCheckDefinitionsEquality,
                 EnableMultiInstance, IapValidatorUrl, UseMatchmaker, MatchmakerURL, RelayServerVersion,
                 RelayPluginVersion, AssetBundleUrl, EditorAssetBundleUrl, LoadBundlesFromFileSystem,
                 DontLoadAssetBundles, LoadBundlesFromStreamingAssets, BundlesVersion, SupportEmail,
                 FriendsServerEnabled, FriendsServerUrl, UseEngineMicrophoneApi, UseVoiceDetector)

    void OnInjected() override;

    /// Sets the fields that the JSON object names. It adds to RelayServers and replaces the other lists.
    /// Throws SerializationError, and has then changed nothing.
    virtual void MergeWith(std::string_view config) = 0;

    static void ParseError(const std::exception& error, std::string_view configName);
};

} // namespace kovar
