#pragma once

#include "ComponentLayer.h"
#include "Page.h"
#include "TObject.h"

#include <map>
#include <string>

// What the form and every control on it have: the number the page knows it
// by, the name its layout gives it, and the values its layout keeps as data
// only.
class TComponent : public TObject {
public:
    TComponent()
        : m_id(Page::enrol(*this))
    {
    }
    ~TComponent() override { Page::withdraw(m_id); }

    int Id() const { return m_id; }
    const std::string& Name() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    std::map<std::string, StoredValue>& Data() { return m_data; }
    // A text the layout keeps as data; empty if there is none.
    std::string StoredText(const std::string& name) const
    {
        const auto value = m_data.find(name);
        const auto* text = value != m_data.end() ? std::get_if<std::string>(&value->second) : nullptr;
        return text != nullptr ? *text : std::string();
    }

private:
    int m_id;
    std::string m_name;
    std::map<std::string, StoredValue> m_data;
};
