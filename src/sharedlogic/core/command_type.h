#pragma once

#include "engine/io/json_record.h"
#include "sharedlogic/core/i_shared_logic.h"
#include "sharedlogic/core/serializer.h"

namespace kovar {

/// A class of argument record, and the method that it stands for.
struct CommandType {
    /// Named "<module>_<method>".
    TypeId Record;
    /// The arguments as compact JSON.
    std::string (*Describe)(const ISerializer& serializer, ByteView arguments);
    TypeId Module;
    /// Null for a record that is known but calls nothing.
    ISharedLogic::CommandResult (*Execute)(ISharedLogic& logic, ByteView arguments) = nullptr;

    /// "S.MoneyModule_AddTokens"
    std::string FullName() const { return "S." + std::string(Record.Name()); }

    template <class Arguments, class Module>
    static CommandType Inert() {
        const auto describe = [](const ISerializer& serializer, ByteView bytes) {
            return ToJson(serializer.Deserialize<std::optional<Arguments>>(bytes));
        };
        return {TypeId::Of<Arguments>(), describe, TypeId::Of<Module>()};
    }

    /// The record's fields become the method's arguments, in order.
    template <class Arguments, class Module, auto Method>
    static CommandType Calling() {
        CommandType type = Inert<Arguments, Module>();
        type.Execute = [](ISharedLogic& logic, ByteView bytes) {
            auto arguments = logic.Serializer().Deserialize<std::optional<Arguments>>(bytes);
            if (!arguments && !std::is_empty_v<Arguments>) {
                throw std::invalid_argument("The command has no arguments");
            }
            MethodCall<Module, Method> call{*logic.GetModule<Module>()};
            arguments.value_or(Arguments()).ListFields(call);
            return call.Result;
        };
        return type;
    }

private:
    /// Is shown a record's field list, which for a command is AtKey<1> and the arguments, or nothing.
    template <class Module, auto Method>
    struct MethodCall {
        Module& Target;
        ISharedLogic::CommandResult Result;

        void Add(std::string_view names) { Add(names, NextKey()); }

        void Add(std::string_view, NextKey, const auto&... arguments) {
            if constexpr (std::is_void_v<decltype((Target.*Method)(arguments...))>) {
                (Target.*Method)(arguments...);
            } else {
                Result = (Target.*Method)(arguments...);
            }
        }
    };
};

} // namespace kovar
