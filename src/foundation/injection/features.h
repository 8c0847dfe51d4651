#pragma once

#include "foundation/injection/container.h"

namespace kovar {

/// Something optional that adds its own registrations to a container.
class IFeature {
public:
    virtual ~IFeature() = default;
    virtual void Visit(Container& container) = 0;
};

template <class T>
class Feature final : public IFeature {
public:
    explicit Feature(std::shared_ptr<T> object) : _object(std::move(object)) {}

    void Visit(Container& container) override { container.RegisterInstance<T>(_object); }

private:
    std::shared_ptr<T> _object;
};

class FeaturesCollection final : public IFeature {
public:
    void AddFeature(std::shared_ptr<IFeature> feature) { _features.push_back(std::move(feature)); }

    void Visit(Container& container) override {
        for (const auto& feature : _features) {
            feature->Visit(container);
        }
    }

private:
    std::vector<std::shared_ptr<IFeature>> _features;
};

} // namespace kovar
