#pragma once

#include "ComponentLayer.h"
#include "TObject.h"

#include <map>
#include <string>

// What the form and every control on it have: the name its layout gives it,
// and the values its layout keeps as data only.
class TComponent : public TObject {
public:
    const std::string& Name() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    std::map<std::string, StoredValue>& Data() { return m_data; }

private:
    std::string m_name;
    std::map<std::string, StoredValue> m_data;
};
