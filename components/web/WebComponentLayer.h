#pragma once

#include "ComponentLayer.h"

// The component classes of the web form of the component layer, and the
// stored properties each takes, by the names the stored layout gives them.
class WebComponentLayer final : public ComponentLayer {
public:
    WebComponentLayer();
    void setName(TObject& object, const std::string& name) override;
    bool keepData(TObject& object, const std::string& name, const StoredValue& value) override;
    void setTabOrder(const std::vector<TObject*>& components) override;
};
