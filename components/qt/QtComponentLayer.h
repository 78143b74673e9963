#pragma once

#include "ComponentLayer.h"

// The component classes of the Qt form of the component layer, and the
// stored properties each takes, by the names Qt Designer gives them.
class QtComponentLayer final : public ComponentLayer {
public:
    QtComponentLayer();
    void setName(TObject& object, const std::string& name) override;
    bool keepData(TObject& object, const std::string& name, const StoredValue& value) override;
    void setTabOrder(const std::vector<TObject*>& components) override;
};
