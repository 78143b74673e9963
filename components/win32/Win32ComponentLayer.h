#pragma once

#include "ComponentLayer.h"

// The component classes of the Win32 form of the component layer, and the
// stored properties each takes, by the names the stored layout gives them.
class Win32ComponentLayer final : public ComponentLayer {
public:
    Win32ComponentLayer();
    void setName(TObject& object, const std::string& name) override;
    bool keepData(TObject& object, const std::string& name, const StoredValue& value) override;
    void setTabOrder(const std::vector<TObject*>& components) override;
};
