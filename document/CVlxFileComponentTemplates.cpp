// Exchanging templates of the template folder with export files.

#include "document/CVlxFileComponent.h"

HRESULT CVlxFileComponent::ImportTemplates()
{
    return m_templates.Import(GetTemplateLocation() ? GetTemplateLocation() : "");
}

HRESULT CVlxFileComponent::ExportTemplates()
{
    return m_templates.Export(this, GetTemplateLocation() ? GetTemplateLocation() : "");
}
